/*
 * Sends typed table entries through JniHelpers to a recording host and reads back what arrived:
 * class path, method, signature and argument values. A call that cannot be delivered, or whose
 * answer has the wrong kind, gives a default to the caller and adds a text to a fault list kept by
 * JniHelpers. The tests therefore look at both sides, the host's record and the faults. The
 * transport and the faults are static state shared between tests, so the exact counts hold when a
 * test begins with no faults. Compile-time checks of the signature rules come first and checks of
 * the run-time parser last.
 */
#include <gmock/gmock.h>

#include "bridge/HostCalls.h"
#include "tests/bridge/BridgeFixture.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class JniHelpersTest : public testsupport::BridgeTest {};

// Entries whose signature disagrees with their types do not compile; these are the rules.
static_assert(signatureMatches<void>("()V"));
static_assert(signatureMatches<bool>("()Z"));
static_assert(signatureMatches<Text>("()Ljava/lang/String;"));
static_assert(signatureMatches<void, Text, float, int>("(Ljava/lang/String;FI)V"));
// F is a float in a JNI signature, so an int does not match it, although C++ would convert one to
// the other.
static_assert(!signatureMatches<void, Text, int>("(Ljava/lang/String;F)V"));
// The number of arguments must agree both ways: here the signature has one more than the types, on
// the next line one less.
static_assert(!signatureMatches<void, int>("(II)V"));
static_assert(!signatureMatches<void, int, int>("(I)V"));
static_assert(!signatureMatches<void>("()Z"));
// The whole text has to match, so even a blank after the result breaks it.
static_assert(!signatureMatches<void>("()V "));
// A JNI class name ends with a semicolon; without it the String argument is not recognised.
static_assert(!signatureMatches<void, Text>("(Ljava/lang/String)V"));

TEST_F(JniHelpersTest, CallsCarryClassMethodSignatureAndValuesInOrder) {
  JniHelpers::jniCommonVoidCall(HostCalls::setSocialInfo, "Asha", "9845012345", -1);
  JniHelpers::jniCommonVoidCall(HostCalls::submitEventScore, "evt-7", 1250.5f, 1);
  JniHelpers::jniCommonVoidCall(HostCalls::setPOKKTVideoEnable, true);
  JniHelpers::jniCommonVoidCallVarAgs(HostCalls::iAmALuckyWinner, "Asha", "9845012345", 4321.0f,
                                      "2026-01-01");
  JniHelpers::jniCommonVoidCall(HostCalls::fetchRanksFromServer, -1, -1);

  const auto& calls = host.calls();
  // Stops the test when a call was lost, as the indexes below would then read past the end. They
  // follow the order of the calls above.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].classPath, "com/quillo/social/ParseManager");
  EXPECT_EQ(calls[0].method, "setSocialInfo");
  EXPECT_EQ(calls[0].signature, "(Ljava/lang/String;Ljava/lang/String;I)V");
  EXPECT_THAT(calls[0].arguments, ElementsAre(HostValue("Asha"), HostValue("9845012345"), HostValue(-1)));
  EXPECT_THAT(calls[1].arguments, ElementsAre(HostValue("evt-7"), HostValue(1250.5f), HostValue(1)));
  EXPECT_EQ(calls[2].classPath, "com/quillo/Scorvia/Scorvia");
  EXPECT_THAT(calls[2].arguments, ElementsAre(HostValue(true)));
  EXPECT_THAT(calls[3].arguments, ElementsAre(HostValue("Asha"), HostValue("9845012345"), HostValue(4321.0f),
                                              HostValue("2026-01-01")));
  EXPECT_THAT(calls[4].arguments, ElementsAre(HostValue(-1), HostValue(-1)));
  EXPECT_EQ(JniHelpers::contractFaultCount(), 0u);
}

TEST_F(JniHelpersTest, LongArgumentListsKeepEveryValueInPlace) {
  JniHelpers::jniCommonVoidCallVarAgs(HostCalls::updateUserScores, 120.0f, 120.0f, 0, 0, 20.5f, 1, 1, 0,
                                      "Asha", "98450", 1, "updateScoreAfterSession", 3.0f, 7.0f, 2.0f, 0.0f,
                                      4, "Jio");
  ASSERT_EQ(host.calls().size(), 1u);
  // HostValue is read as a variant, which compares the kind before the value. HostValue(0) does
  // not equal HostValue(0.0f), so an int that slipped into a float's place would be noticed.
  EXPECT_THAT(host.calls()[0].arguments,
              ElementsAre(HostValue(120.0f), HostValue(120.0f), HostValue(0), HostValue(0), HostValue(20.5f),
                          HostValue(1), HostValue(1), HostValue(0), HostValue("Asha"), HostValue("98450"),
                          HostValue(1), HostValue("updateScoreAfterSession"), HostValue(3.0f),
                          HostValue(7.0f), HostValue(2.0f), HostValue(0.0f), HostValue(4), HostValue("Jio")));
}

TEST_F(JniHelpersTest, MissingClassOrMethodGivesTheDefaultsAndIsCounted) {
  // Two ways to be absent: a whole class for the first two calls, and one method of a class that
  // still exists for the third.
  host.removeClass(HostClass::ParseManager);
  host.removeMethod(HostCalls::isAdVideoAvailable.info());

  JniHelpers::jniCommonVoidCall(HostCalls::GetTime);
  EXPECT_EQ(JniHelpers::jniCommonStringCall(HostCalls::getParseObjectID), "");
  // An optional keeps "no answer" apart from the answer false. A string call has no such
  // difference: its default is an empty text, which a host could also send.
  EXPECT_EQ(JniHelpers::jniCommonBoolCall(HostCalls::isAdVideoAvailable), std::nullopt);

  EXPECT_TRUE(host.calls().empty());
  EXPECT_EQ(JniHelpers::contractFaultCount(), 3u);
  // The faults stand in the order of the calls.
  EXPECT_THAT(JniHelpers::contractFaults(),
              ElementsAre(HasSubstr("missing: com/quillo/social/ParseManager.GetTime ()V"),
                          HasSubstr("getParseObjectID"), HasSubstr("Scorvia.isAdVideoAvailable ()Z")));
}

TEST_F(JniHelpersTest, MethodThatThrowsOrAnswersWrongKindGivesTheDefault) {
  host.failOn(HostCalls::getAppVersionPackage.info());
  // An int for a text and a text for a bool are refused, not converted, so neither "42" nor true
  // comes out.
  host.answer(HostCalls::getParseObjectID.info(), 42);
  host.answer(HostCalls::checkStencilCapability.info(), std::string("yes"));

  EXPECT_EQ(JniHelpers::jniCommonStringCall(HostCalls::getAppVersionPackage), "");
  EXPECT_EQ(JniHelpers::jniCommonStringCall(HostCalls::getParseObjectID), "");
  EXPECT_EQ(JniHelpers::jniCommonBoolCall(HostCalls::checkStencilCapability), std::nullopt);
  EXPECT_THAT(JniHelpers::contractFaults(),
              ElementsAre(HasSubstr("threw"), HasSubstr("wrong kind"), HasSubstr("wrong kind")));
}

TEST_F(JniHelpersTest, ScriptedAnswersComeBack) {
  host.answer(HostCalls::getParseObjectID.info(), std::string("xY7pQ"));
  host.answer(HostCalls::isNetworkAvailable.info(), false);
  EXPECT_EQ(JniHelpers::jniCommonStringCall(HostCalls::getParseObjectID), "xY7pQ");
  // An empty optional does not equal false, so this also shows that an answer arrived.
  EXPECT_EQ(JniHelpers::jniCommonBoolCall(HostCalls::isNetworkAvailable), false);
  EXPECT_EQ(JniHelpers::jniCommonBoolCall(HostCalls::AddContactsToWhatsApp), false);  // unscripted
}

TEST_F(JniHelpersTest, WithoutAHostCallsAreDroppedQuietly) {
  // Having no host at all is a normal state: the callers get the same defaults as after a failure,
  // but no fault is counted.
  JniHelpers::setTransport(nullptr);
  JniHelpers::jniCommonVoidCall(HostCalls::GetTime);
  EXPECT_EQ(JniHelpers::jniCommonStringCall(HostCalls::getParseObjectID), "");
  EXPECT_EQ(JniHelpers::jniCommonBoolCall(HostCalls::isNetworkAvailable), std::nullopt);
  EXPECT_EQ(JniHelpers::contractFaultCount(), 0u);
}

TEST_F(JniHelpersTest, ArgumentsThatDoNotFitTheSignatureNeverReachTheHost) {
  struct Case {
    const char* signature;
    std::vector<HostValue> arguments;
  };
  const Case cases[] = {
      {"(I)V", {}},                            // too few
      {"(I)V", {HostValue(1), HostValue(2)}},  // too many
      {"(I)V", {HostValue(1.0f)}},             // wrong kind
      {"(Ljava/lang/String;)V", {HostValue(true)}},
      {"(J)V", {HostValue(1)}},  // a kind the bridge does not send
      {"(I", {HostValue(1)}},    // malformed
      {"()", {}},
  };
  for (const Case& c : cases) {
    // Builds the method by hand and calls invoke() directly, because a typed entry that disagrees
    // with its signature would not compile. This reaches the check made at run time.
    HostMethodInfo method{HostClass::ParseManager, "probe", c.signature};
    EXPECT_EQ(JniHelpers::invoke(method, c.arguments).status, HostReply::Status::Failed) << c.signature;
  }
  EXPECT_TRUE(host.calls().empty());
  // One fault for each row, so a new row needs no change here.
  EXPECT_EQ(JniHelpers::contractFaultCount(), std::size(cases));
}

TEST_F(JniHelpersTest, FaultsAreCountedPastTheOnesKept) {
  host.removeClass(HostClass::ParseManager);
  // The counter and the kept texts are separate: the counter reaches 100 while the list stops
  // growing earlier.
  for (int i = 0; i < 100; ++i) JniHelpers::jniCommonVoidCall(HostCalls::GetTime);
  EXPECT_EQ(JniHelpers::contractFaultCount(), 100u);
  // Leaves the size of the list open, as long as it stays below 100.
  EXPECT_LT(JniHelpers::contractFaults().size(), 100u);
  JniHelpers::clearContractFaults();
  EXPECT_EQ(JniHelpers::contractFaultCount(), 0u);
  EXPECT_TRUE(JniHelpers::contractFaults().empty());
}

TEST(HostSignatureTest, ParsesTheKindsTheBridgeSends) {
  HostSignature s = parseHostSignature("(Ljava/lang/String;FIZ)Ljava/lang/String;");
  ASSERT_TRUE(s.valid);
  EXPECT_THAT(s.arguments, ElementsAre(HostKind::Text, HostKind::Float, HostKind::Int, HostKind::Bool));
  EXPECT_EQ(s.result, HostKind::Text);
  // Among these, "(V)V" has void as an argument, "(I)" lacks a result and "(I)VV" has text left
  // after it. The array, the Object and the double are valid in JNI but not carried by the bridge.
  for (const char* bad : {"", "V", "(V)V", "(I)", "(I)VV", "([I)V", "(Ljava/lang/Object;)V", "(D)V"}) {
    EXPECT_FALSE(parseHostSignature(bad).valid) << bad;
  }
  EXPECT_FALSE(parseHostSignature(nullptr).valid);
}

}  // namespace
