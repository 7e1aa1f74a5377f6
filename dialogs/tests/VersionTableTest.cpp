// The table of program versions a project can be saved for, and the
// program-wide save-in version with its start-up question.
#include "ControlTestSupport.h"

#include "app/KapDoc.h"
#include "dialogs/VersionTable.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxTempl.h"
#include "platform/afx/ui/AfxTestDriver.h"

namespace {

// Resource strings found by their number. The %s of 64802 takes a version name, as in "Roof ver.
// 25.212 (*.kqp)"; 65127 is the question the last test answers.
const char* kVersionScript = R"kvr(
strings
  62670 "Security"
  64802 "Roof ver. %s (*.kqp)"
  65111 "The program will save all open projects in the version %s format."
  65127 "You have chosen to save projects in an older file format. This will result in some properties and functions not being saved.\nWould you like to keep saving in the old format?"
end
)kvr";

class VersionTableTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("versiontable", kVersionScript);
    }
};

TEST_F(VersionTableTest, LookUpsByIdNameAndPosition)
{
    // Positions count from 1 and, apart from ID 0 at position 1, equal 24 minus the ID: 22 is at
    // 2, 15 at 9 and 1 at 23. The unknown IDs 40 and -3 get the answers of ID 0.
    struct Case
    {
        int nId;
        unsigned nFormat;
        const char* pszName;
        int nMenuIndex;
    };
    const Case cases[] = {
        {0, 589, "", 1},        {22, 579, "25.212", 2}, {15, 474, "2014 R2", 9}, {8, 380, "2006", 16},
        {1, 262, "7.00", 23},   {40, 589, "", 1},       {-3, 589, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nId);
        EXPECT_EQ(nGetFormatVersionOf(c.nId), c.nFormat);
        EXPECT_EQ(strGetVersionName(c.nId), CString(c.pszName));
        EXPECT_EQ(nGetVersionMenuIndex(c.nId), c.nMenuIndex);
        // Unknown IDs also report position 1, which leads back to ID 0, so the way back is checked
        // only for IDs in the table.
        if (c.nMenuIndex > 1 || c.nId == 0)
            EXPECT_EQ(nGetVersionIdAt(c.nMenuIndex), c.nId);
    }
    // Positions just outside 1 to 23 fall back to ID 0, as do empty and unknown names below.
    EXPECT_EQ(nGetVersionIdAt(0), 0);
    EXPECT_EQ(nGetVersionIdAt(24), 0);
    EXPECT_EQ(nGetVersionIdByName("2014 r2"), 15);
    EXPECT_EQ(nGetVersionIdByName(""), 0);
    EXPECT_EQ(nGetVersionIdByName("99.9"), 0);
}

TEST_F(VersionTableTest, TheTableIsOrderedNewestFirst)
{
    CArray<int, int> arIds;
    vGetVersionIds(arIds);
    ASSERT_EQ(arIds.GetSize(), 23);
    EXPECT_EQ(arIds[0], 0);
    // Row i holds ID 23 - i, so row 1 is 22 and row 22 is 1. Format numbers fall strictly, so no
    // two rows share one.
    for (int i = 1; i < 23; ++i) {
        EXPECT_EQ(arIds[i], 23 - i);
        EXPECT_LT(nGetFormatVersionOf(arIds[i]), nGetFormatVersionOf(arIds[i - 1]));
    }
}

TEST_F(VersionTableTest, NamesAsTheyAreAndAsSaveAsFileTypes)
{
    CStringArray arTypes, arPlain;
    // False wraps each name in string 64802, true gives it bare. Row 0 has no name and is left
    // out, which makes 22 names for 23 rows.
    vGetVersionNames(arTypes, false);
    vGetVersionNames(arPlain, true);
    ASSERT_EQ(arTypes.GetSize(), 22);
    ASSERT_EQ(arPlain.GetSize(), 22);
    EXPECT_EQ(arTypes[0], CString("Roof ver. 25.212 (*.kqp)"));
    EXPECT_EQ(arPlain[21], CString("7.00"));
    // File type n of the Save As dialog stands for table row n - 1, and
    // the names begin at row 1.
    EXPECT_EQ(strGetVersionName(nGetVersionIdAt(2 + 2)), arPlain[2]);
}

TEST_F(VersionTableTest, TheSettingReachesEveryOpenProject)
{
    // Both documents exist before the setting changes, and neither is told of it by the test.
    CKapDoc a, b;
    vSetSaveInVersion(15);
    EXPECT_EQ(nGetSaveInVersion(), 15);
    EXPECT_EQ(a.nGetSaveInVersion(), 15);
    EXPECT_EQ(b.nGetSaveInVersion(), 15);
    EXPECT_NE(AppIniText().find("[Security]\r\nSaveInVersion=15"), std::string::npos) << AppIniText();
}

TEST_F(VersionTableTest, TheStartUpQuestionFallsBackToTheCurrentFormatOnNo)
{
    // Nothing to ask or show while the current format is chosen.
    vConfirmSaveInVersion();
    vShowSaveInVersion();
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());

    vSetSaveInVersion(22);
    // The answer has to be queued before the call that shows the box.
    CKvTestDriver::AnswerMessageBox(65127, IDYES);
    vConfirmSaveInVersion();
    EXPECT_EQ(nGetSaveInVersion(), 22);

    // This box is matched by part of its text, which also proves that ID 22 was turned into its
    // name.
    CKvTestDriver::AnswerMessageBox("version 25.212 format", IDOK);
    vShowSaveInVersion();

    CKapDoc doc;
    // The document is given 22 itself, so the No below must reset it along with the program-wide
    // setting.
    doc.vUpdateSaveInVersion(22);
    CKvTestDriver::AnswerMessageBox(65127, IDNO);
    vConfirmSaveInVersion();
    EXPECT_EQ(nGetSaveInVersion(), 0);
    EXPECT_EQ(doc.nGetSaveInVersion(), 0);
    // Two questions and one notice; the calls made under the current format added none.
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 3u);
}

} // namespace
