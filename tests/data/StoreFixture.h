#pragma once

#include "LogCapture.h"
#include "TempFolder.h"

#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <memory>

// A preference store of its own data folder, installed as the current store for one test.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }
    void TearDown() override { platform::PreferenceStore::setCurrent(nullptr); }

    // Drops the store object (writing what is pending) and reads the folder anew.
    void reopen() {
        platform::PreferenceStore::setCurrent(nullptr);
        store = std::make_shared<platform::PreferenceStore>(folder.path());
        platform::PreferenceStore::setCurrent(store);
    }
    std::string storeFileText() const { return TempFolder::read(folder.file(platform::PreferenceStore::FileName)); }

    TempFolder folder;
    LogCapture log;
    std::shared_ptr<platform::PreferenceStore> store;
};
