// The device rating: the table at its boundaries, the Intel rule, and what a rating applies.
#include "shell/device_performance_util.h"

#include "engine/core/time.h"
#include "engine/render/quality.h"
#include "shell_fixture.h"

namespace {

// Lets a test set the figures the rating reads and then collect the events it sends to the host.
class RatingTest : public ShellTest {
protected:
    // The default vendor differs from 32902, which the table rates Low, so tests that leave it out
    // are rated by processors and memory alone.
    void device(int processors, int graphicsMB, int systemMB, int vendor = 0x10DE) {
        auto& d = engine().device();
        d.processorCount = processors;
        d.graphicsMemoryMB = graphicsMB;
        d.systemMemoryMB = systemMB;
        d.graphicsVendorId = vendor;
    }
    // Gives the event texts in call order; std::get throws if an argument is not a string.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& call : host().callsTo("Talking.TalkingHandle", "OnEvent"))
            out.push_back(std::get<std::string>(call.args.at(0)));
        return out;
    }
};

TEST_F(RatingTest, TableAtItsBoundaries) {
    struct Case {
        int p, g, s, vendor;
        const char* rating;
    };
    // Both memory figures must reach a rating's floor: 6000 and 8000 MB for High, 2000 and 4000 MB
    // for Mid. So 6000 with 7999 drops to Mid, and 1999 is Low however much system memory there
    // is.
    const Case cases[] = {
        {4, 99999, 99999, 0, "Low"},  // too few processors, whatever the memory
        {5, 6000, 8000, 0, "High"},   // five processors are enough
        {8, 6000, 8000, 0, "High"},       {8, 6000, 7999, 0, "Mid"}, {8, 6000, 4000, 0, "Mid"},
        {8, 6000, 3999, 0, "Low"},        {8, 5999, 8000, 0, "Mid"},  // High needs 6000 MB of graphics memory
        {8, 2000, 4000, 0, "Mid"},        {8, 2000, 3999, 0, "Low"}, {8, 1999, 99999, 0, "Low"},
        {8, 99999, 99999, 32902, "Low"},  // Intel graphics
        {8, 99999, 99999, 32903, "High"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.p << " " << c.g << " " << c.s << " " << c.vendor);
        // Without this the events of earlier rows would add up and break the one-event comparison.
        host().clear();
        device(c.p, c.g, c.s, c.vendor);
        DevicePerformanceUtil::setDevicePerformanceLevel();
        EXPECT_EQ(events(), std::vector<std::string>{std::string("当前性能评级为:") + c.rating});
    }
}

TEST_F(RatingTest, EachRatingSetsItsQualityLevelAndPhysicsStep) {
    struct Case {
        int p, g, s;
        int quality;
        float step;
    };
    // The rows rate Low, Mid and High in turn. The physics step shrinks as the rating rises, from
    // 20 steps a second at 0.05 to 50 at 0.02.
    const Case cases[] = {{4, 0, 0, 2, 0.05f}, {8, 4000, 4000, 4, 0.03f}, {8, 8000, 8000, 6, 0.02f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quality);
        // Quality 0 and a step of 1 s match no row, so a pass proves that the rating wrote both
        // values and did not just find those of the row before.
        eng::QualitySettings::setQualityLevel(0);
        eng::Time::setFixedDeltaTime(1.0f);
        device(c.p, c.g, c.s);
        DevicePerformanceUtil::setDevicePerformanceLevel();
        EXPECT_EQ(eng::QualitySettings::getQualityLevel(), c.quality);
        EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), c.step);
    }
}

TEST_F(RatingTest, LogsTheFiguresThenTheRatingThenReportsIt) {
    device(8, 4096, 5120);
    // The log sink and the journal subscriber append to this one list, which makes the order
    // between log lines and host calls comparable.
    std::vector<std::string> order;
    int sink = eng::Log::addSink([&](const eng::LogLine& l) { order.push_back("log:" + l.text); });
    auto id = engine().journal().subscribe([&](const eng::Notice& n) {
        if (n.kind == "java") order.push_back("java:" + n.fields["method"].get<std::string>());
    });
    DevicePerformanceUtil::setDevicePerformanceLevel();
    // Both callbacks hold a reference to the local list, so they are detached before it goes out
    // of scope.
    eng::Log::removeSink(sink);
    engine().journal().unsubscribe(id);
    // 4096 and 5120 MB clear the Mid floors of 2000 and 4000 but miss those of High, hence Mid.
    EXPECT_EQ(order, (std::vector<std::string>{"log:CPU核心数:8", "log:显存:4096", "log:内存:5120",
                                               "log:当前性能评级为:Mid", "java:OnEvent"}));
    EXPECT_EQ(events(), std::vector<std::string>{"当前性能评级为:Mid"});
}

}  // namespace
