/*
 * Holds a device description as plain values and maps its 18 members to keys 0 to 17 through one
 * constexpr table. A default-constructed object is already complete and can be encoded as it is:
 * the strings are absent, the numbers 0 and the flag false. The table alone decides which key a
 * member gets, so members may move in the class without changing the wire form.
 */
#pragma once

#include "protocol/formatters/FieldTable.h"

#include <cstdint>
#include <optional>
#include <string>

// The device record of the framework's session requests. The client sends it with every member at its zero
// value. Its keys are not in declaration order.
class ExtraInfo {
public:
    std::optional<std::string> DeviceType;
    // The three processor members are declared second to fourth but have the last keys, 15 to 17.
    std::optional<std::string> ProcessorType;
    std::int32_t ProcessorFrequency = 0;
    std::int32_t ProcessorCount = 0;
    std::optional<std::string> DeviceOS;
    std::optional<std::string> DeviceId;
    std::optional<std::string> Email;
    std::int32_t SystemMemory = 0;
    std::int32_t GraphicMemory = 0;
    std::int32_t MaxTextureSize = 0;
    std::optional<std::string> GraphicDeviceName;
    std::optional<std::string> GraphicDeviceVersion;
    std::optional<std::string> GraphicDeviceType;
    bool SupportsHD = false;
    std::optional<std::string> InstallerName;
    std::optional<std::string> AdjustId;
    std::optional<std::string> AdjustAttribution;
    std::optional<std::string> MacAddress;

    // Compares member by member in declaration order, not key order. An absent string differs from
    // an empty one.
    bool operator==(const ExtraInfo&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        // From DeviceOS to MacAddress a member's key is its place in the class minus 4: DeviceOS
        // is fifth and has key 1, MacAddress is eighteenth and has key 14. A new member needs a
        // key of its own, and 18 is the next free one.
        return fields(field<0>("DeviceType", &ExtraInfo::DeviceType), field<1>("DeviceOS", &ExtraInfo::DeviceOS),
                      field<2>("DeviceId", &ExtraInfo::DeviceId), field<3>("Email", &ExtraInfo::Email),
                      field<4>("SystemMemory", &ExtraInfo::SystemMemory),
                      field<5>("GraphicMemory", &ExtraInfo::GraphicMemory),
                      field<6>("MaxTextureSize", &ExtraInfo::MaxTextureSize),
                      field<7>("GraphicDeviceName", &ExtraInfo::GraphicDeviceName),
                      field<8>("GraphicDeviceVersion", &ExtraInfo::GraphicDeviceVersion),
                      field<9>("GraphicDeviceType", &ExtraInfo::GraphicDeviceType),
                      field<10>("SupportsHD", &ExtraInfo::SupportsHD),
                      field<11>("InstallerName", &ExtraInfo::InstallerName),
                      field<12>("AdjustId", &ExtraInfo::AdjustId),
                      field<13>("AdjustAttribution", &ExtraInfo::AdjustAttribution),
                      field<14>("MacAddress", &ExtraInfo::MacAddress),
                      field<15>("ProcessorType", &ExtraInfo::ProcessorType),
                      field<16>("ProcessorFrequency", &ExtraInfo::ProcessorFrequency),
                      field<17>("ProcessorCount", &ExtraInfo::ProcessorCount));
    }
};
