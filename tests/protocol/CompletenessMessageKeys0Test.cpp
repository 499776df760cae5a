// Slice 1 of 3 of the Message union's keys: each decodes from [key, []] to its type.
#include "CompletenessChecks.h"

using namespace wiretest;
using namespace MessagePack::Formatters;

TEST(Completeness, MessageKeysDecodeToTheirTypes0) {
    expectSliceOfKeysDecodes<0, 3, MessageFormatter>(MessageUnionMembers{});
}
