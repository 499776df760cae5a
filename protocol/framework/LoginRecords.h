#pragma once

#include "protocol/formatters/FieldTable.h"
#include "protocol/formatters/ServiceDataFormatter.h"
#include "protocol/framework/ServiceData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Pelto::Common {

// Framework content settings of LoginRes; a value record (never nil). Not read by the client.
struct ClientConfig {
    static constexpr bool valueRecord = true;

    std::optional<std::string> CdnRoot;
    std::optional<std::string> ContentVersion;
    std::optional<std::string> DataVersion;

    bool operator==(const ClientConfig&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("CdnRoot", &ClientConfig::CdnRoot),
                      field<1>("ContentVersion", &ClientConfig::ContentVersion),
                      field<2>("DataVersion", &ClientConfig::DataVersion));
    }
};

// One framework service notice of LoginRes; a value record (never nil). Decoded and not read.
struct Service {
    static constexpr bool valueRecord = true;

    std::int64_t Id = 0;
    std::shared_ptr<Pelto::Common::ServiceData::ServiceData> Data;

    Service() = default;
    Service(std::int64_t id, std::shared_ptr<Pelto::Common::ServiceData::ServiceData> data)
        : Id(id), Data(std::move(data)) {}

    bool operator==(const Service&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("Id", &Service::Id), field<1>("Data", &Service::Data));
    }
};

} // namespace Pelto::Common
