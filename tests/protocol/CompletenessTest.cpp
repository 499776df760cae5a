// Every key of the four unions has its type, and every key decodes to it (the Message union, the largest, is
// split over CompletenessMessageKeys*Test.cpp).
#include "CompletenessChecks.h"

using namespace wiretest;
using namespace MessagePack::Formatters;

TEST(Completeness, EveryUnionKeyHasItsType) {
    expectEveryKeyHasAType<MessageFormatter>(MessageUnionMembers{});
    expectEveryKeyHasAType<BaseErrorMessageFormatter>(BaseErrorMessageUnion::Members{});
    expectEveryKeyHasAType<PostDataBaseFormatter>(PostDataBaseUnion::Members{});
    expectEveryKeyHasAType<ServiceDataFormatter>(ServiceDataUnion::Members{});
}

TEST(Completeness, EveryKeyOfTheSmallerUnionsDecodesToItsType) {
    expectSliceOfKeysDecodes<0, 1, BaseErrorMessageFormatter>(BaseErrorMessageUnion::Members{});
    expectSliceOfKeysDecodes<0, 1, PostDataBaseFormatter>(PostDataBaseUnion::Members{});
    expectSliceOfKeysDecodes<0, 1, ServiceDataFormatter>(ServiceDataUnion::Members{});
}
