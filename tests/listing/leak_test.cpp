// Built with LeakSanitizer: a list that no window takes must be freed by its worker.
#include "listing/listing_workers.h"

#include <gtest/gtest.h>

#include <fstream>

#include "listing_fixture.h"

namespace listing_test {
namespace {

class ListingLeakTest : public ListingFixture {};

TEST_F(ListingLeakTest, ListsNobodyTakesAreFreedByTheirWorkers)
{
    const fs::path folder = MakeFolder("refused");
    for (int i = 0; i < 100; ++i)
        std::ofstream(folder / ("f" + std::to_string(i) + ".txt")).close();

    // A window that refuses the list, as the tree always does.
    receiver.accept = false;
    StartFolderListing(PlaceOf("refused"), ToWindow(1));
    StartDriveListing(ToWindow(2));
    PumpUntilReceived(2);

    // A window destroyed before the result arrives: the send answers 0.
    Receiver gone;
    HWND goneWindow = RegisterWindow(&gone);
    UnregisterWindow(goneWindow);
    StartFolderListing(PlaceOf("refused"), ToWindow(3, goneWindow));
    StartSubfolderListing(PlaceOf("refused"), ToWindow(4, goneWindow));
    StartShareListing(u"nowhere", ToWindow(5, goneWindow));

    // Let every worker deliver, free and end before the leak check at exit.
    test_support::PumpFor(600);
    EXPECT_EQ(gone.received, 0);
}

} // namespace
} // namespace listing_test
