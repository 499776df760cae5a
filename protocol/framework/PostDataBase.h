#pragma once

#include "protocol/framework/PostType.h"

namespace Pelto::Common {

// The base of a post's data, a union of its own (PostDataBaseFormatter); each kind sets `Type` in its
// constructor. The union keys are not the PostType values.
class PostDataBase {
public:
    PostDataBase() = default;
    PostDataBase(const PostDataBase&) = default;
    PostDataBase& operator=(const PostDataBase&) = default;
    virtual ~PostDataBase() = default;

    bool operator==(const PostDataBase&) const = default;

    Pelto::Common::PostType Type = Pelto::Common::PostType::Message;
};

} // namespace Pelto::Common
