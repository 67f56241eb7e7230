// Month ticks read apart at any term and zoom: whole years or months, far
// enough apart, within the view, each label its own.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "chart/axis_ticks.h"

namespace {

// The 90 passed to monthTicks is the least distance in pixels between neighbouring ticks. Over 12
// months on 730 pixels a step of one month would be 60.8 pixels, so the ticks go by two.
TEST(MonthTicks, ReadApartAtAnyTermAndZoom) {
    struct Case {
        double start, span;
        int width;
        std::vector<const char*> firstLabels;
    };
    // From 99995 over 30 months a step of 3 is only 73 pixels and a step of 6 is 146; ticks sit on
    // multiples of the step, so the first is 99996, not the view's start.
    const Case cases[] = {
        {0, 12, 730, {"0", "2", "4"}},
        {0, 360, 730, {"0年", "5年", "10年"}},
        {0, 3600000, 730, {"0年", "5万年", "10万年"}},
        {0, 2147483647, 730, {"0年", "5000万年", "1亿年", "1.5亿年"}},
        {2147483640, 3, 730, {"2147483640", "2147483641", "2147483642"}},
        {12 * 178956900.0, 60, 730, {"178956900年", "178956901年"}},
        {99995, 30, 730, {"99996", "100002"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.span);
        const std::vector<chart::Tick> ticks = chart::monthTicks(c.start, c.span, c.width, 90);
        // ASSERT, since the loop below indexes ticks by firstLabels.
        ASSERT_GE(ticks.size(), c.firstLabels.size());
        for (std::size_t i = 0; i < c.firstLabels.size(); ++i)
            EXPECT_EQ(ticks[i].label, QString::fromUtf8(c.firstLabels[i]));
        std::set<QString> labels;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_GE(ticks[i].at, c.start);
            EXPECT_LE(ticks[i].at, c.start + c.span);
            // insert gives false for a label already seen, so two ticks shortened to the same text
            // fail here.
            EXPECT_TRUE(labels.insert(ticks[i].label).second) << ticks[i].label.toStdString();
            if (i > 0) {
                EXPECT_GE((ticks[i].at - ticks[i - 1].at) * c.width / c.span, 90);
            }
        }
    }
}

TEST(AmountTicks, StepRoundly) {
    struct Case {
        double high;
        std::vector<const char*> labels;
    };
    // The 4 is a guide, not a count: these cases give 3, 5 and 4 steps.
    const Case cases[] = {{1500, {"0", "500", "1000", "1500"}},
                          {250000, {"0", "5万", "10万", "15万", "20万", "25万"}},
                          {0.4, {"0", "0.1", "0.2", "0.3", "0.4"}}};
    for (const Case& c : cases) {
        std::vector<QString> labels, expected;
        for (const chart::Tick& tick : chart::amountTicks(0, c.high, 4)) labels.push_back(tick.label);
        for (const char* label : c.labels) expected.push_back(QString::fromUtf8(label));
        EXPECT_EQ(labels, expected) << c.high;
    }
}

}  // namespace
