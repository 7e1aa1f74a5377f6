// The option table loads its defaults, normalises stored values and writes
// every change straight to the application INI.
#include "runtime/tests/RuntimeTestSupport.h"

#include "project/AppFlags.h"

#include <set>

namespace {

class AppFlagsTest : public RuntimeDrivesTest
{
protected:
    // Drive C of the program is the folder drives/c below the test's root.
    std::filesystem::path AppIni() const { return m_root / "drives" / "c" / "settings" / "KapViewer.ini"; }
};

TEST_F(AppFlagsTest, AnEmptyIniGivesTheDefaults)
{
    CRAppFlags* pFlags = CRAppFlags::pInstance();
    pFlags->vLoad();
    // Every index not listed must be off, so a new option that defaults to on has to be added
    // here.
    const std::set<int> setOn = {1, 2, 6, 8, 9, 10, 12, 13, 22, 24};
    for (int i = 0; i < CRAppFlags::nFlags; ++i)
        EXPECT_EQ(pFlags->bGet(i), setOn.count(i) == 1) << i;
    EXPECT_STREQ(CRAppFlags::pGetDef(18)->pszKey, "CassettesIncludeDimDiagonalContent");
}

TEST_F(AppFlagsTest, StoredValuesLoadAsYesOrNoAndChangesAreWrittenAtOnce)
{
    WriteHostFile(AppIni(), "[Printer]\r\nColor=5\r\n[Confirm]\r\nAutofit=0\r\n");
    CRAppFlags* pFlags = CRAppFlags::pInstance();
    pFlags->vLoad();
    EXPECT_TRUE(pFlags->bGet(3));
    EXPECT_FALSE(pFlags->bGet(1));

    // The option is already on, yet setting it must still write: the stored 5 becomes 1.
    pFlags->vSet(3, true);
    EXPECT_NE(ReadHostFile(AppIni()).find("Color=1"), std::string::npos);

    // Compared with its own starting value instead of a fixed default; the second toggle puts the
    // shared instance back as it was.
    const bool bFirst = pFlags->bGet(9);
    pFlags->vToggle(9);
    EXPECT_NE(pFlags->bGet(9), bFirst);
    pFlags->vToggle(9);
    EXPECT_EQ(pFlags->bGet(9), bFirst);
    EXPECT_NE(ReadHostFile(AppIni()).find(std::string("HoverHighlightAll2=") + (bFirst ? "1" : "0")),
              std::string::npos);
}

} // namespace
