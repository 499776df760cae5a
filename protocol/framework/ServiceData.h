#pragma once

namespace Pelto::Common::ServiceData {

// The base of the framework's service notices, a union of its own (ServiceDataFormatter); no members.
class ServiceData {
public:
    ServiceData() = default;
    ServiceData(const ServiceData&) = default;
    ServiceData& operator=(const ServiceData&) = default;
    virtual ~ServiceData() = default;

    bool operator==(const ServiceData&) const = default;
};

} // namespace Pelto::Common::ServiceData
