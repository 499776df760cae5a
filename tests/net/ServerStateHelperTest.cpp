/*
 * Feeds JSON texts to the parser of the server-state answer and checks the verdict together with
 * the fields it leaves behind. A table drives the first test, one fresh helper per row, so
 * accepted and rejected answers go through the same five checks. The second test pins down what
 * counts as an absent text, which includes one made of whitespace.
 */
#include "net/ServerStateHelper.h"
#include "net/SharedUtils.h"

#include <gtest/gtest.h>

namespace {

using Reading = ServerStateHelper::Reading;

TEST(ServerStateHelperTest, ReadsAndChecksTheAnswer) {
    struct Case {
        const char* text;
        Reading reading;
        const char* ip;
        int port;
        bool maintenance;
        const char* message;
    };
    // A rejected row expects the fields at their defaults, even where the text held a usable part:
    // the last row has UnderMaintenance 1 and still reads as no maintenance. Ports are accepted
    // from 1 to 65535, and neither the string "2020" nor 20.5 is converted to a number.
    const Case cases[] = {
        {R"({"IP":"10.0.0.5","Port":2020,"UnderMaintenance":0,"Message":""})", Reading::Valid, "10.0.0.5", 2020, false, ""},
        {R"({"IP":"game.example","Port":65535,"UnderMaintenance":1,"Message":"تعمیر","Extra":[1]})", Reading::Valid,
         "game.example", 65535, true, "تعمیر"},
        {R"({"IP":"h","Port":1,"UnderMaintenance":2})", Reading::Valid, "h", 1, false, ""}, // 2 is no maintenance
        {R"({"IP":"h","Port":7})", Reading::Valid, "h", 7, false, ""},
        {"not json", Reading::NotAnObject, "", 0, false, ""},
        {"[1,2]", Reading::NotAnObject, "", 0, false, ""},
        {R"("text")", Reading::NotAnObject, "", 0, false, ""},
        {"", Reading::NotAnObject, "", 0, false, ""},
        {R"({"Port":2020})", Reading::BadAddress, "", 0, false, ""},
        {R"({"IP":"h"})", Reading::BadAddress, "", 0, false, ""},
        {R"({"IP":"   ","Port":2020})", Reading::BadAddress, "", 0, false, ""},
        {R"({"IP":"a b","Port":2020})", Reading::BadAddress, "", 0, false, ""},
        {R"({"IP":"h","Port":0})", Reading::BadAddress, "", 0, false, ""},
        {R"({"IP":"h","Port":65536})", Reading::BadAddress, "", 0, false, ""},
        {R"({"IP":"h","Port":-1})", Reading::BadAddress, "", 0, false, ""},
        {R"({"IP":"h","Port":"2020"})", Reading::BadAddress, "", 0, false, ""},
        {R"({"IP":"h","Port":20.5})", Reading::BadAddress, "", 0, false, ""},
        {R"({"IP":7,"Port":2020})", Reading::BadAddress, "", 0, false, ""},
        {R"({"IP":null,"Port":null,"UnderMaintenance":1})", Reading::BadAddress, "", 0, false, ""},
    };
    for (const auto& k : cases) {
        // A new helper for each row, so values from an earlier valid row cannot show up in a
        // rejected one.
        ServerStateHelper s;
        EXPECT_EQ(ServerStateHelper::read(k.text, s), k.reading) << k.text;
        EXPECT_EQ(s.IP, k.ip) << k.text;
        EXPECT_EQ(s.Port, k.port) << k.text;
        EXPECT_EQ(s.underMaintenance(), k.maintenance) << k.text;
        EXPECT_EQ(s.Message, k.message) << k.text;
    }
}

TEST(ServerStateHelperTest, EmptyTextsAreAbsent) {
    EXPECT_TRUE(SharedUtils::IsNullOrEmpty(std::nullopt));
    EXPECT_TRUE(SharedUtils::IsNullOrEmpty(std::string()));
    EXPECT_TRUE(SharedUtils::IsNullOrEmpty(std::string(" \t\n ")));
    // Blanks around a visible character do not make a text empty.
    EXPECT_FALSE(SharedUtils::IsNullOrEmpty(std::string(" h ")));
}

} // namespace
