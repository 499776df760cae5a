#pragma once

#include "protocol/framework/Message.h"

#include <typeinfo>

// The decoded message as exactly T; null when it is of another type (or none).
template <class T>
const T* messageAs(const Pelto::Common::Message* m) {
    return m && typeid(*m) == typeid(T) ? static_cast<const T*>(m) : nullptr;
}
