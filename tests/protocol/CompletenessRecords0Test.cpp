// Slice 1 of 4 of every record type: each survives its own encoding, and so does its zero value.
#include "CompletenessChecks.h"

using namespace wiretest;

TEST(Completeness, RecordTypesSurviveTheirOwnEncoding0) {
    expectSliceOfRecordsRoundTrips<0, 4>(AllWireRecords{});
}
