// The wall archive in the system folder's "wall.ini": wall types saved under
// a name and read back, a name in use replaced only on Yes, archives deleted
// from the list with the rest renumbered, and the save dialog refusing an
// empty name.
#include "runtime/tests/RuntimeTestSupport.h"

#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/Profile.h"
#include "walls/RWallArchive.h"
#include "walls/RWallType.h"

#include <gtest/gtest.h>

namespace
{
// The fixture owns the wall types its tests create: AddType puts them in m_types and TearDown
// deletes them. Arrays a test fills from m_types merely borrow the pointers.
class WallArchiveTest : public RuntimeProfileTest
{
protected:
    void SetUp() override
    {
        RuntimeProfileTest::SetUp();
        vUseResourceLibrary();
        // The installation's system folder holds the archive.
        std::filesystem::create_directories(DrivePath("c/kap/sys"));
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
    }
    // The types go before the base class tears down. RemoveAll follows the deletes because the
    // array would otherwise still hold pointers to freed objects.
    void TearDown() override
    {
        for (INT_PTR i = 0; i < m_types.GetSize(); ++i)
            delete m_types.GetAt(i);
        m_types.RemoveAll();
        CKvTestDriver::Reset();
        RuntimeProfileTest::TearDown();
    }
    // Builds a type of two layers that add up to its width: for 150 they are 10 and 140. The width
    // must therefore exceed 10 for the second layer to be positive. The returned pointer stays
    // owned by m_types.
    CRWallType* AddType(const char* pszName, double dWidth)
    {
        auto* pType = new CRWallType;
        pType->m_strName = pszName;
        CArray<double, double> aLayers;
        aLayers.Add(10.0);
        aLayers.Add(dWidth - 10.0);
        pType->vSetGeometry(dWidth, aLayers, CRWallType::KIND_OUTER);
        m_types.Add(pType);
        return pType;
    }
    // Writes an archive without showing the save dialog, by setting the name the dialog would have
    // returned and calling its write step. If the name is taken, that step asks through a message
    // box, so a test must queue the answer before calling Save.
    static void Save(const char* pszName, const CRWallTypeAr& aTypes)
    {
        CRSaveDlg dlg;
        dlg.m_strName = pszName;
        dlg.vWriteWallArchive(&aTypes);
    }
    static CString Value(const char* pszSection, const char* pszKey)
    {
        return strGetProfileString(pszSection, pszKey, "<none>", strGetWallArchiveFile());
    }
    // Turns an archive into one comparable string, such as "Outer:150 Inner:100", with widths
    // rounded to whole numbers. Nothing read gives an empty string.
    static CString Read(const char* pszArchive)
    {
        CRWallTypeAr aRead;
        vReadWallArchive(pszArchive, aRead);
        CString str;
        for (INT_PTR i = 0; i < aRead.GetSize(); ++i)
        {
            str.AppendFormat("%s%s:%.0f", i > 0 ? " " : "", (LPCTSTR)aRead.GetAt(i)->m_strName,
                             aRead.GetAt(i)->m_dWidth);
            // Reading creates new objects that belong to the caller. They are not in m_types, so
            // they are deleted here once their text is taken.
            delete aRead.GetAt(i);
        }
        return str;
    }
    CRWallTypeAr m_types;
};

TEST_F(WallArchiveTest, SavedWallTypesReadBackUnderTheirArchiveName)
{
    AddType("Outer", 150.0);
    AddType("Inner", 100.0);
    Save("Brick", m_types);
    EXPECT_EQ(strGetWallArchiveFile().Right(9), CString("\\wall.ini"));
    EXPECT_EQ(Value("Groups", "NoGroups"), CString("1"));
    EXPECT_EQ(Value("Groups", "Group1"), CString("Brick"));
    EXPECT_EQ(Value("Brick", "NoWalls"), CString("2"));
    EXPECT_EQ(Read("Brick"), CString("Outer:150 Inner:100"));
    // A name that was not saved yields an empty list.
    EXPECT_EQ(Read("Timber"), CString(""));
}

TEST_F(WallArchiveTest, ANameInUseIsReplacedOnlyOnYesAndLongerOldListsAreBoundedByTheNewCount)
{
    for (const char* pszName : {"A", "B", "C", "D", "E"})
        AddType(pszName, 200.0);
    Save("Brick", m_types);

    // Holds the first three pointers of m_types without owning them.
    CRWallTypeAr aThree;
    for (int i = 0; i < 3; ++i)
        aThree.Add(m_types.GetAt(i));
    // "BRICK" differs from the stored "Brick" only in case and still counts as in use. After No,
    // the five-wall list stands.
    CKvTestDriver::AnswerMessageBox("is already in use", IDNO);
    Save("BRICK", aThree);
    EXPECT_EQ(Value("Brick", "NoWalls"), CString("5"));

    CKvTestDriver::AnswerMessageBox("is already in use", IDYES);
    Save("BRICK", aThree);
    // Drops the borrowed pointers without deleting them; TearDown still frees the objects through
    // m_types.
    aThree.RemoveAll();
    // The list keeps the name as it was first written; the group is the new spelling.
    EXPECT_EQ(Value("Groups", "NoGroups"), CString("1"));
    EXPECT_EQ(Value("Groups", "Group1"), CString("Brick"));
    EXPECT_EQ(Value("BRICK", "NoWalls"), CString("3"));
    // Writing three walls over five leaves the old Wall4 and Wall5 lines in the file. The count of
    // 3 is what keeps them from being read, so a reader must go by NoWalls and not by the keys it
    // finds.
    EXPECT_NE(Value("BRICK", "Wall5"), CString("<none>"));
    EXPECT_EQ(Read("BRICK"), CString("A:200 B:200 C:200"));
}

TEST_F(WallArchiveTest, ALineThatDoesNotReadIsDropped)
{
    AddType("Outer", 150.0);
    Save("Mixed", m_types);
    const CString strFile = strGetWallArchiveFile();
    // The count now promises three walls, but Wall2 is unreadable and Wall3 does not exist. Both
    // are skipped, and the good first line still comes back.
    bWriteProfileString("Mixed", "NoWalls", "3", strFile);
    bWriteProfileString("Mixed", "Wall2", "no,wall", strFile);
    EXPECT_EQ(Read("Mixed"), CString("Outer:150"));
}

TEST_F(WallArchiveTest, DeletingAnArchiveRenumbersTheRestAndTheLastOneDisablesReadAndDelete)
{
    AddType("Outer", 150.0);
    for (const char* pszName : {"One", "Two", "Three"})
        Save(pszName, m_types);

    // The question comes up while DoModal is running, so its answer has to be queued before the
    // dialog opens.
    CKvTestDriver::AnswerMessageBox("This deletion cannot be undone", IDYES);
    CKvTestDriver::AnswerDialog(246, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCount(1073), 3);
        EXPECT_EQ(s.GetSelection(1073), 0);
        // Index 1 is "Two". Once it is deleted, "Three" moves up from index 2 to 1, and in the
        // file from Group3 to Group2.
        s.Select(1073, 1);
        s.Click(1013);
        EXPECT_EQ(s.GetCount(1073), 2);
        EXPECT_EQ(s.GetItemText(1073, 1), CString("Three"));
        s.Select(1073, 1);
        s.Ok();
    });
    CRArchiveDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strArchive, CString("Three"));
    EXPECT_EQ(Value("Groups", "NoGroups"), CString("2"));
    EXPECT_EQ(Value("Groups", "Group2"), CString("Three"));
    EXPECT_EQ(Value("Groups", "Group3"), CString("<none>"));
    // Deleting removes the archive's own section as well as its entry in the group list.
    EXPECT_EQ(Value("Two", "NoWalls"), CString("<none>"));

    // Two archives are left and each deletion asks separately, so two answers are queued.
    CKvTestDriver::AnswerMessageBox("This deletion cannot be undone", IDYES);
    CKvTestDriver::AnswerMessageBox("This deletion cannot be undone", IDYES);
    CKvTestDriver::AnswerDialog(246, [](CKvDialogScript& s) {
        s.Click(1013);
        s.Click(1013);
        EXPECT_EQ(s.GetCount(1073), 0);
        EXPECT_FALSE(s.IsEnabled(IDOK));
        EXPECT_FALSE(s.IsEnabled(1013));
        // The deletions are already in the file at this point: Cancel does not bring them back,
        // and the count below is 0.
        s.Cancel();
    });
    CRArchiveDlg last;
    EXPECT_EQ(last.DoModal(), IDCANCEL);
    EXPECT_EQ(Value("Groups", "NoGroups"), CString("0"));
}

TEST_F(WallArchiveTest, TheSaveDialogStaysOpenWithoutAName)
{
    // The first Ok has no name and must leave the dialog open, or the rest of the script would
    // have nothing to work on. The second one succeeds with the typed name.
    CKvTestDriver::AnswerDialog(247, [](CKvDialogScript& s) {
        s.Ok();
        EXPECT_FALSE(s.IsEnded());
        s.SetText(1000, "Timber");
        s.Ok();
    });
    CRSaveDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strName, CString("Timber"));
}
} // namespace
