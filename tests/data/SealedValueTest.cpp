/*
 * Checks how values are sealed for the preference store: JSON text is zero-padded to 8-byte
 * blocks, enciphered with Blowfish under a key derived from the install id, followed by one clear
 * pad-count byte and written as Base64. The tests compare this with a reference built directly on
 * nettle, then store damaged, mistyped or wrongly keyed values and expect defaults back.
 * Encryption and DataPersistanceUtility work on whichever store is current, so a test must install
 * one first and reopen it to prove that something reached the file.
 */
#include "StoreFixture.h"

#include "data/Base64.h"
#include "data/Blowfish.h"
#include "data/DataPersistanceUtility.h"
#include "data/Encryption.h"
#include "data/StorageKeys.h"

#include <nettle/blowfish.h>
#include <nettle/sha2.h>

#include <array>

namespace {

// Reads two digits at a time, so "4EF9" becomes 0x4E, 0xF9; an odd last digit is dropped.
std::vector<uint8_t> hex(const std::string& text) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < text.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return out;
}

// The sealed form built step by step from its definition, independently of Encryption.
std::string referenceSeal(const std::string& installId, const std::string& json) {
    // The key is the SHA-256 of the id's Base64 text as it stands, not of the 16 bytes it decodes
    // to.
    std::array<uint8_t, 32> key{};
    sha256_ctx sha;
    sha256_init(&sha);
    sha256_update(&sha, installId.size(), reinterpret_cast<const uint8_t*>(installId.data()));
    sha256_digest(&sha, key.size(), key.data());
    blowfish_ctx ctx;
    blowfish_set_key(&ctx, key.size(), key.data());
    std::vector<uint8_t> bytes(json.begin(), json.end());
    // The outer % 8 keeps full blocks from gaining another: 6 bytes give 2, 8 bytes give 0 rather
    // than 8.
    const uint8_t pad = static_cast<uint8_t>((8 - bytes.size() % 8) % 8);
    bytes.resize(bytes.size() + pad, 0);
    // nettle needs whole blocks here, hence the resize first. Source and destination may be the
    // same buffer.
    blowfish_encrypt(&ctx, bytes.size(), bytes.data(), bytes.data());
    // Added after enciphering, so the pad count stays readable and the sealed length is a multiple
    // of 8 plus 1.
    bytes.push_back(pad);
    return Base64::encode(bytes);
}

TEST(BlowfishTest, MatchesTheStandardVectorsWithBigEndianHalves) {
    struct Case {
        const char *key, *plain, *cipher;
    };
    const Case cases[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    };
    // The same buffer goes through both directions, so deciphering must undo the very bytes just
    // enciphered.
    for (const Case& c : cases) {
        Blowfish cipher(hex(c.key));
        auto block = hex(c.plain);
        cipher.encipher(block);
        EXPECT_EQ(block, hex(c.cipher)) << c.key;
        cipher.decipher(block);
        EXPECT_EQ(block, hex(c.plain));
    }
}

class SealedValueTest : public StoreFixture {};

// 16 bytes make 24 Base64 characters ending in "==", since 16 = 5 x 3 + 1. The version digit is
// looked for in byte 7, because this layout stores the third GUID group low byte first. The file
// is read without reopening the store, so the id must have been written when it was made;
// otherwise values sealed with it could not be read after a restart.
TEST_F(SealedValueTest, TheInstallIdIsMadeOnFirstNeedSavedAndKept) {
    EXPECT_FALSE(store->hasKey(StorageKeys::installId));
    const std::string id = Encryption::installId();
    ASSERT_EQ(id.size(), 24u);
    EXPECT_EQ(id.substr(22), "==");
    const auto guid = Base64::decode(id);
    ASSERT_TRUE(guid && guid->size() == 16);
    EXPECT_EQ((*guid)[7] >> 4, 4);           // version 4
    EXPECT_EQ((*guid)[8] & 0xC0, 0x80);      // standard variant
    EXPECT_NE(storeFileText().find(id), std::string::npos); // flushed at once
    EXPECT_EQ(Encryption::installId(), id);
    EXPECT_NE(Encryption::newInstallId(), id);
}

// Worked lengths: 9 bytes of JSON are padded by 7 to 16, the pad byte makes 17, and Base64 turns
// 17 bytes into 6 groups of 4, so 24 characters. The comparison with referenceSeal also pins the
// exact bytes, on which the reading of stored values depends.
TEST_F(SealedValueTest, LengthsAndPadBytesFollowTheFormat) {
    struct Case {
        std::string json;
        size_t base64Length;
        uint8_t pad;
    };
    const Case cases[] = {
        {"\"abcdef\"", 12, 0},  // 8 bytes: no padding, 9 bytes in all
        {"true", 12, 4},        // 4 bytes padded by 4
        {"123456789", 24, 7},   // 9 bytes: 16 + 1
        {"", 4, 0},
    };
    for (const Case& c : cases) {
        const std::string sealed = Encryption::Encrypt(c.json);
        EXPECT_EQ(sealed.size(), c.base64Length) << c.json;
        EXPECT_EQ(Base64::decode(sealed)->back(), c.pad) << c.json;
        EXPECT_EQ(sealed, referenceSeal(Encryption::installId(), c.json)) << c.json;
        EXPECT_EQ(Encryption::Decrypt(sealed), c.json);
    }
}

TEST_F(SealedValueTest, ASealedBoolIsFourTextBytesAndFourZeroBytes) {
    DataPersistanceUtility::saveDataToPlayerPrefs(true, StorageKeys::goToArmory);
    const auto raw = Base64::decode(store->getString(StorageKeys::goToArmory));
    ASSERT_TRUE(raw && raw->size() == 9);
    EXPECT_EQ(raw->back(), 4);
    // The last byte is the clear pad count and would break the 8-byte blocks, so it is left out
    // before deciphering.
    std::vector<uint8_t> blocks(raw->begin(), raw->end() - 1);
    Encryption::blowFish().decipher(blocks);
    EXPECT_EQ(blocks, (std::vector<uint8_t>{'t', 'r', 'u', 'e', 0, 0, 0, 0}));
}

TEST_F(SealedValueTest, ADamagedOrForeignValueReadsAsTheDefaultAndStaysStored) {
    DataPersistanceUtility::saveDataToPlayerPrefs(std::string("some name"), "s");
    // With its quotes the JSON has 11 bytes, so 16 enciphered bytes, a pad count of 5 and 24
    // characters. Cutting 4 characters below leaves 15 bytes, which is not whole blocks plus one.
    const std::string good = store->getString("s");
    // Changes the clear last byte and leaves the enciphered blocks as written, so the pad rule
    // alone has to reject the value.
    auto withPad = [&](uint8_t pad) {
        auto raw = *Base64::decode(good);
        raw.back() = pad;
        return Base64::encode(raw);
    };
    // A pad count of 0 makes the frame well formed, so these values pass the block and pad rules
    // and have to be rejected for their content.
    auto sealedBytes = [&](std::vector<uint8_t> plain) { // bytes that are not UTF-8
        plain.resize(8, 0);
        Encryption::blowFish().encipher(plain);
        plain.push_back(0);
        return Base64::encode(plain);
    };
    const std::string damaged[] = {
        "not base64!",
        "",
        good.substr(0, good.size() - 4),           // truncated
        withPad(8),                                // pad count above 7
        withPad(255),
        Base64::encode(std::vector<uint8_t>{1, 2, 3, 4, 0}), // not whole blocks
        Encryption::Encrypt("{\"unclosed\": "),   // not JSON
        sealedBytes({0xC3, 0x28}),                 // not UTF-8
        sealedBytes({'"', 0xED, 0xA0, 0x80, '"'}), // an encoded surrogate
    };
    for (const std::string& text : damaged) {
        store->setString("k", text);
        EXPECT_EQ(DataPersistanceUtility::loadDataFromPlayerPrefs<int>("k"), 0) << text;
        EXPECT_EQ(DataPersistanceUtility::loadDataFromPlayerPrefs<std::optional<std::string>>("k"), std::nullopt);
        EXPECT_EQ(store->getString("k"), text); // left untouched
    }
    // This call returns the JSON text before it is parsed, quotes included, and an empty text when
    // the value cannot be unsealed.
    EXPECT_EQ(DataPersistanceUtility::getDataFromPlayerPrefs("s"), "\"some name\"");
    store->setString("k", withPad(8));
    EXPECT_EQ(DataPersistanceUtility::getDataFromPlayerPrefs("k"), "");
}

// The JSON type must fit the requested one; nothing is converted. Range counts too: cut to 16
// bits, 70000 would read as 4464 and -1 as 65535, so both give 0 instead.
TEST_F(SealedValueTest, AValueOfAnotherTypeReadsAsTheDefault) {
    DataPersistanceUtility::saveDataToPlayerPrefs(std::string("7"), "str");
    DataPersistanceUtility::saveDataToPlayerPrefs(1, "one");
    DataPersistanceUtility::saveDataToPlayerPrefs(70000, "big");
    DataPersistanceUtility::saveDataToPlayerPrefs(-1, "negative");
    DataPersistanceUtility::saveDataToPlayerPrefs(true, "bool");
    EXPECT_EQ(DataPersistanceUtility::loadDataFromPlayerPrefs<int>("str"), 0);
    EXPECT_FALSE(DataPersistanceUtility::loadDataFromPlayerPrefs<bool>("one"));
    EXPECT_EQ(DataPersistanceUtility::loadDataFromPlayerPrefs<int>("bool"), 0);
    EXPECT_EQ(DataPersistanceUtility::loadDataFromPlayerPrefs<uint16_t>("big"), 0);
    EXPECT_EQ(DataPersistanceUtility::loadDataFromPlayerPrefs<uint16_t>("negative"), 0);
    EXPECT_EQ(DataPersistanceUtility::loadDataFromPlayerPrefs<std::string>("one"), "");
    store->setInt("plain", 5); // a plain int entry is no sealed value
    EXPECT_EQ(DataPersistanceUtility::loadDataFromPlayerPrefs<int>("plain"), 0);
}

TEST_F(SealedValueTest, WithoutTheInstallIdEverySealedValueReadsAsAbsent) {
    DataPersistanceUtility::saveDataToPlayerPrefs(std::optional<std::string>("player_1"), StorageKeys::userName);
    DataPersistanceUtility::saveDataToPlayerPrefs(true, StorageKeys::changedUsername);
    DataPersistanceUtility::saveDataToPlayerPrefs(123, StorageKeys::gameStarted);
    // Taken before the delete, because the next call for the id makes a new one.
    const std::string oldId = Encryption::installId();
    store->deleteKey(StorageKeys::installId); // as if restored without it
    store->flush();
    reopen();

    EXPECT_EQ(DataPersistanceUtility::loadDataFromPlayerPrefs<std::optional<std::string>>(StorageKeys::userName),
              std::nullopt);
    EXPECT_FALSE(DataPersistanceUtility::loadDataFromPlayerPrefs<bool>(StorageKeys::changedUsername));
    EXPECT_EQ(DataPersistanceUtility::loadDataFromPlayerPrefs<int>(StorageKeys::gameStarted), 0);
    // Checked before the direct call below, which would create the id itself: the failed reads
    // have already made a new one.
    EXPECT_TRUE(store->hasKey(StorageKeys::installId));
    EXPECT_NE(Encryption::installId(), oldId);
}

// Under another key a one-digit value deciphers to one random byte and seven more. Unless those
// seven are checked to be the writer's zero padding, about half such reads give some text and one
// in thirty a random digit.
TEST(SealedValueWrongKeyTest, OneDigitValuesUnderAnotherInstallIdReadAsAbsent) {
    auto memory = std::make_shared<platform::PreferenceStore>(); // no file: the loop stays quick
    platform::PreferenceStore::setCurrent(memory);
    int misread = 0;
    // At one misread digit in thirty, 500 rounds would show about 17, so a count of 0 is hardly
    // chance.
    for (int i = 0; i < 500; ++i) {
        memory->setString(StorageKeys::installId, Encryption::newInstallId());
        DataPersistanceUtility::saveDataToPlayerPrefs(i % 10, StorageKeys::gameStarted);
        // Under the id it was sealed with, the value must still read back; without this, a store
        // that reads nothing would pass.
        ASSERT_EQ(DataPersistanceUtility::loadDataFromPlayerPrefs<int>(StorageKeys::gameStarted), i % 10);
        memory->setString(StorageKeys::installId, Encryption::newInstallId()); // the id was lost and made anew
        // Counts unsealed text instead of loaded ints, because a loaded 0 could be the default as
        // well as a misread digit.
        if (Encryption::Decrypt(memory->getString(StorageKeys::gameStarted))) ++misread;
    }
    // A plain TEST has no fixture to uninstall the store, so it is done here.
    platform::PreferenceStore::setCurrent(nullptr);
    EXPECT_EQ(misread, 0);
}

// Both an int entry and an empty text count as no id. The replacement must overwrite the entry, or
// a later call would make another key and values sealed before it would be lost.
TEST_F(SealedValueTest, AnInstallIdThatIsNoStringOrEmptyIsReplacedByANewOne) {
    store->setInt(StorageKeys::installId, 5);
    const std::string fromInt = Encryption::installId();
    EXPECT_EQ(fromInt.size(), 24u);
    EXPECT_EQ(store->getString(StorageKeys::installId), fromInt);

    store->setString(StorageKeys::installId, "");
    const std::string fromEmpty = Encryption::installId();
    EXPECT_EQ(fromEmpty.size(), 24u);
    EXPECT_NE(fromEmpty, fromInt);
    reopen();
    EXPECT_EQ(Encryption::installId(), fromEmpty); // saved at once
}

TEST_F(SealedValueTest, TheStoreFileNeverHoldsTheUserNameInPlainText) {
    DataPersistanceUtility::saveDataToPlayerPrefs(std::optional<std::string>("TankCommander77"), StorageKeys::userName);
    const std::string text = storeFileText(); // written by the save itself
    // Keys are stored by name, values sealed. Finding the key first shows that the entry is in the
    // file, so the absent user name below is not just an absent entry.
    EXPECT_NE(text.find(StorageKeys::userName), std::string::npos);
    EXPECT_EQ(text.find("TankCommander77"), std::string::npos);
    reopen();
    EXPECT_EQ(DataPersistanceUtility::loadDataFromPlayerPrefs<std::optional<std::string>>(StorageKeys::userName),
              "TankCommander77");
}

} // namespace
