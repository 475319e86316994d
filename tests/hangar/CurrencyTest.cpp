// The currency: its first start, each earning and spending saved at once, sums
// held at the int range instead of wrapping, and a stored "Currency" of the wrong
// type or negative.
#include "HangarTestSupport.h"

#include "src/hangar/CurrencyManager.h"
#include "src/hangar/SaturatingInt.h"

#include <algorithm>
#include <limits>
#include <string>

using namespace Corvane;
using hangar_testing::HangarTest;

namespace {

// The tests start a little inside these limits, so that a small sum is enough to cross them.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// Each operation is tried past both ends or at an extreme, and once well inside the range. 120
// times 50000000 is 6000000000, beyond the int maximum of 2147483647, so it holds there.
// Subtracting kMin from 0 would give 2147483648, one too many, which is why it cannot be done by
// negating kMin.
TEST(SaturatingIntTest, SumsAndProductsHoldAtTheIntRange) {
  EXPECT_EQ(Utility::SaturatingAdd(kMax - 10, 100), kMax);
  EXPECT_EQ(Utility::SaturatingAdd(kMin + 10, -100), kMin);
  EXPECT_EQ(Utility::SaturatingAdd(1000, 250), 1250);
  EXPECT_EQ(Utility::SaturatingSubtract(kMin + 5, 10), kMin);
  EXPECT_EQ(Utility::SaturatingSubtract(0, kMin), kMax);
  EXPECT_EQ(Utility::SaturatingSubtract(1250, 100), 1150);
  EXPECT_EQ(Utility::SaturatingMultiply(120, 50000000), kMax);
  EXPECT_EQ(Utility::SaturatingMultiply(-120, 50000000), kMin);
  EXPECT_EQ(Utility::SaturatingMultiply(30, 5), 150);
}

TEST_F(HangarTest, AFirstStartHas1000AndWritesNothingUntilTheFirstChange) {
  Install();
  Frame();
  EXPECT_EQ(Currency(), 1000);
  // The starting 1000 exists only in memory; the key appears with the first claim, which stores
  // 1000 + 250 = 1250.
  EXPECT_FALSE(Store().HasKey("Currency"));

  hangar.missionBounty->SetValue(250);
  hangar.onBountyClaimed->Raise();
  EXPECT_EQ(Currency(), 1250);
  EXPECT_EQ(OnDisk().GetInt("Currency"), 1250);

  hangar.offlineIncome->SetValue(120);
  hangar.onOfflineIncomeClaimed->Raise();
  EXPECT_EQ(Currency(), 1370);
  EXPECT_EQ(OnDisk().GetInt("Currency"), 1370);
}

TEST_F(HangarTest, EarningsNearTheTopOfTheRangeDoNotWrapNegative) {
  Store().SetInt("Currency", kMax - 100);
  Install();
  Frame();
  hangar.missionBounty->SetValue(1000);
  hangar.onBountyClaimed->Raise();
  EXPECT_EQ(Currency(), kMax);
  // Adding kMax to a balance already at kMax would wrap to -2 in 32 bits.
  hangar.offlineIncome->SetValue(kMax);
  hangar.onOfflineIncomeClaimed->Raise();
  EXPECT_EQ(Currency(), kMax);
  EXPECT_EQ(OnDisk().GetInt("Currency"), kMax);
  // A price of the whole range still leaves the player at 0, not below.
  hangar.latestUpgradeCost->SetValue(kMax);
  hangar.onOfflineIncomeUpgraded->Raise();
  EXPECT_EQ(Currency(), 0);
}

TEST_F(HangarTest, TheCurrencyIsReloadedWhenTheManagerIsEnabled) {
  Store().SetInt("Currency", 4321);
  Install();
  Frame();
  EXPECT_EQ(Currency(), 4321);
  hangar.currentCurrency->SetValue(7);  // not through the manager: not stored
  // Enabling the manager again reads the stored 4321 over the 7, which shows that the balance in
  // memory is not the one that counts.
  hangar.currencyManager->SetEnabled(false);
  hangar.currencyManager->SetEnabled(true);
  EXPECT_EQ(Currency(), 4321);
}

TEST_F(HangarTest, AStoredCurrencyOfTheWrongTypeGivesTheStartingAmount) {
  Store().SetString("Currency", "lots");
  Install();
  Frame();
  EXPECT_EQ(Currency(), 1000);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Currency\" is not an integer"));
  // The next change stores an int again.
  hangar.missionBounty->SetValue(5);
  hangar.onBountyClaimed->Raise();
  // The fallback of -1 separates a missing or still unreadable value from the expected 1000 + 5.
  EXPECT_EQ(OnDisk().GetInt("Currency", -1), 1005);
}

TEST_F(HangarTest, ANegativeStoredCurrencyIsRepairedToZeroWithOneLine) {
  Store().SetInt("Currency", -250);
  Install();
  Frame();
  EXPECT_EQ(Currency(), 0);
  const auto errors = log.Texts(engine::LogLevel::Error);
  // Counting the matches, instead of asking whether one exists, also catches a repair that is
  // reported twice.
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& text) {
                            return text.find("\"Currency\" is negative (-250); the currency is repaired to 0") !=
                                   std::string::npos;
                          }),
            1);
}

}  // namespace
