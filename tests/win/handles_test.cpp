// The Windows edition's one policy for a call that fails, and its owners.
#include "win/handles.h"

#include <gtest/gtest.h>

#include "win/message_box.h"

namespace quiz::test {
namespace {

TEST(WindowsCalls, AFailedCallThatMattersIsAFailureNamingItAndTheError) {
  ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  try {
    win::Checked(static_cast<HFONT>(nullptr), "CreateFontW");
    FAIL() << "no failure";
  } catch (const win::EWindowsError& error) {
    EXPECT_STREQ(error.what(), "CreateFontW failed (Windows error 8)");
    EXPECT_EQ(error.Code(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  }
  EXPECT_EQ(win::Checked(42, "GetSomething"), 42);
}

TEST(WindowsCalls, ABoxThatCannotBeShownIsAFailureNotABoxSeen) {
  // An owner that is no window: the box cannot be made.
  const auto gone = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7FFF0));
  EXPECT_THROW(win::ShowMessageDialog(gone, L"Quiz", L"Dat is juist!"), win::EWindowsError);
}

TEST(WindowsCalls, AnObjectIsFreedOnceByItsLastOwner) {
  win::TFont first(::CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0,
                                 0, 0, 0, L"Tahoma"));
  const HFONT handle = first.Get();
  ASSERT_NE(handle, nullptr);
  win::TFont second(std::move(first));
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_EQ(second.Get(), handle);
  LOGFONTW described{};
  EXPECT_NE(::GetObjectW(handle, sizeof described, &described), 0);  // still alive
  second.Reset();
  EXPECT_EQ(::GetObjectW(handle, sizeof described, &described), 0);  // gone
}

}  // namespace
}  // namespace quiz::test
