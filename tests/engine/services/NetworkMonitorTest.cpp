/*
 * Counts the calls of two listeners over two network notices, removing the second between them, so
 * the totals must be 2 and 1 while the trace gets one "network" line for each notice, however many
 * listeners are left.
 */
#include <gtest/gtest.h>

#include "TraceCapture.h"
#include "engine/services/NetworkMonitor.h"

using namespace engine;

namespace {

TEST(NetworkMonitor, EveryNoticeReachesEveryListenerAndTheTrace) {
    TraceCapture trace;
    NetworkMonitor monitor;
    int first = 0, second = 0;
    monitor.addEventListener(NetworkMonitor::NETWORK_CHANGE, [&](Event& e) {
        EXPECT_EQ(e.type(), NetworkMonitor::NETWORK_CHANGE);
        ++first;
    });
    auto id = monitor.addEventListener(NetworkMonitor::NETWORK_CHANGE, [&](Event&) { ++second; });
    monitor.notifyChange();
    monitor.removeEventListener(NetworkMonitor::NETWORK_CHANGE, id);
    monitor.notifyChange();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(trace.fieldsOf("network").size(), 2u);
}

}  // namespace
