// Slice 2 of 4 of every record type: each survives its own encoding, and so does its zero value.
#include "CompletenessChecks.h"

using namespace wiretest;

TEST(Completeness, RecordTypesSurviveTheirOwnEncoding1) {
    expectSliceOfRecordsRoundTrips<1, 4>(AllWireRecords{});
}
