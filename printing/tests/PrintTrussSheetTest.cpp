// Truss printing: the project's truss print record in its stored form, the
// tree the sheet builds from the trussmarks and the settings, and the print
// order and files that Print leaves behind.
#include "app/KapApp.h"
#include "core/tests/DocArchiveSupport.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "printing/DesignProjectFile.h"
#include "printing/RPrintTrussData.h"
#include "printing/RPrintTrussSheet.h"
#include "printing/tests/ListTestSupport.h"
#include "project/DesignCodeNames.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"

#include "platform/afx/tests/ExpectAfxThrow.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/tests/KvHostLooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace printtrusssheettest {

using Item = CSuperGridCtrl::CTreeItem;

// Copies the strings out so that a whole list can be compared in one EXPECT_EQ, which checks
// count, order and text together and prints both lists when they differ.
std::vector<std::string> vecOf(const CStringArray& a)
{
    std::vector<std::string> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        v.emplace_back(LPCTSTR(a[i]));
    return v;
}

// The rows as the user sees them, a group's children indented by blanks.
void vRowsOf(const CRPrintTree& tree, Item* pItem, int nDepth, std::vector<std::string>& aRows)
{
    // A row's depth is its number of leading blanks, so the expected lists show the nesting: "All"
    // is the root, " Main" a group in it and "  T1" a mark in that group.
    aRows.push_back(std::string(size_t(nDepth), ' ') + LPCTSTR(pItem->pInfo->strText));
    // The loop has no step of its own because pGetNextChild moves pos on. That happens while the
    // arguments are evaluated, before the recursion goes down into the child.
    for (POSITION pos = tree.posGetFirstChild(pItem); pos != nullptr;)
        vRowsOf(tree, tree.pGetNextChild(pItem, pos), nDepth + 1, aRows);
}

// A tree without a root gives an empty list, so a comparison fails with a readable difference
// instead of following a null pointer.
std::vector<std::string> vecRows(const CRPrintTree& tree)
{
    std::vector<std::string> aRows;
    if (tree.pGetRoot() != nullptr)
        vRowsOf(tree, tree.pGetRoot(), 0, aRows);
    return aRows;
}

// Finds a row by its bare text, without the blanks vRowsOf adds. The first match in item order
// wins, so the text has to be unique in the tree, and a text that is not there gives nullptr.
Item* pRow(const CRPrintTree& tree, const char* pszText)
{
    for (int i = 0; i < tree.GetItemCount(); ++i)
        if (Item* p = tree.pGetTreeItem(i); p != nullptr && p->pInfo->strText == pszText)
            return p;
    return nullptr;
}

// Runs the real sheet under the dialog test driver. The tests prepare settings, trusses and the
// document's record, open the sheet through a script, and then look at the record, the profile
// keys and the files it left.
class PrintTrussSheetTest : public ListTest
{
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        // The code set here has to agree with vSection, which builds its name from code 0.
        // Otherwise the configurations written below would stand in a section that is not read for
        // this document.
        m_doc.eDesignCode = 0;
        // The design program knows two print configurations.
        const CString strZolIni = strGetZolIniPath(FALSE);
        // The maximum is 3 but only numbers 1 and 2 get a name, so the plain setup already
        // contains a number that the list has to leave out.
        bWriteProfileString(vSection(), "MaxUtsCfg", "3", strZolIni);
        bWriteProfileString(vSection(), "UtsCfg_1", "Standard", strZolIni);
        bWriteProfileString(vSection(), "UtsCfg_2", "Workshop", strZolIni);
    }
    void TearDown() override
    {
        // Whatever the driver met without a script for it becomes a failure of the test. This is
        // read out before Reset starts the driver afresh.
        for (const std::string& s : CKvTestDriver::Unexpected())
            ADD_FAILURE() << s;
        CKvTestDriver::Reset();
        ListTest::TearDown();
    }
    static CString vSection();
    // Writes a number as text to the ini file and section in which the settings test later finds
    // the sheet's own choices. The tests call it before they construct the sheet.
    static void vSetting(const char* pszKey, int nValue)
    {
        CString s;
        s.Format("%d", nValue);
        bWriteProfileString("PrintTruss", pszKey, s, CKapApp::strGetIniPath(TRUE));
    }
    // Family and variant choose the type under which the truss is grouped: variant 1 of family 0
    // lands under GetTypeName(0, 1). The design state is set to 1 for the trusses of all these
    // tests.
    CRTruss* pDesigned(const char* pszMark, short nFamily = 0, short nVariant = 0)
    {
        CRTruss* p = pAddMember(pszMark, nFamily, nVariant);
        p->m_nDesignState = 1;
        return p;
    }
    // This is the document's own record, not a copy, so what the sheet stores on closing can be
    // checked through it afterwards.
    CRPrintTrussData& Record() { return *m_doc.pGetPrintTrussData(); }
    // The script has to be registered before DoModal, which returns only when the dialog has
    // closed. Checks on rows, buttons and columns therefore belong inside fn, where the windows
    // still exist, and checks on stored results belong after the call.
    INT_PTR nRun(CRPrintTrussSheet& sheet, std::function<void(CKvDialogScript&)> fn)
    {
        CKvTestDriver::AnswerDialog(527, fn);
        return sheet.DoModal();
    }
    // Builds an entry with the record's own function, a padded name followed by a bar and the
    // number, so that the tests need not repeat the padding.
    static CString Entry(const char* pszName, int n) { return CRPrintTrussData::strMakeEntry(pszName, n); }
};

CString PrintTrussSheetTest::vSection()
{
    CString strSection;
    strSection.Format("DESIGN_%s", (LPCTSTR)strGetCodeName(0));
    return strSection;
}

TEST_F(PrintTrussSheetTest, TheConfigurationListNamesEveryConfigurationOfTheDesignCode)
{
    CStringArray aList;
    // Two fixed entries come first, numbered -1 and 0, and then the named configurations. Number 3
    // lies within MaxUtsCfg but has no name and does not appear.
    CRPrintTrussData::vBuildConfigList(aList, &m_doc);
    EXPECT_EQ(vecOf(aList), (std::vector<std::string>{
                                "(none)                                |-1", "(default)                                |0",
                                "Standard                                |1", "Workshop                                |2"}));
    // The number is taken from the text after the bar, sign included: the last entry gives 2 and
    // "(none)" gives -1.
    EXPECT_EQ(CRPrintTrussData::nGetEntryNumber(aList[3]), 2);
    EXPECT_EQ(CRPrintTrussData::nGetEntryNumber(aList[0]), -1);
}

// Every open builds the list: without the design program's settings the
// file is looked for once, and the configurations its program writes later
// are listed at the next build.
TEST_F(PrintTrussSheetTest, TheConfigurationListLooksForMissingSettingsOnceAndListsThemOnceWritten)
{
    const CString strZolIni = strGetZolIniPath(FALSE);
    // The standard file functions below need the host's form of the path, while the profile
    // functions take the Windows form.
    const std::string strHost = KvToHostPath(strZolIni);
    std::string strBytes;
    {
        // The file is kept byte for byte in memory so that exactly the same settings can come back
        // later. The inner block closes the stream before the file is removed.
        std::ifstream in(strHost, std::ios::binary);
        strBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // An empty file would make the rest meaningless, since removing it and writing it back would
    // change nothing in the list.
    ASSERT_FALSE(strBytes.empty());
    std::filesystem::remove(strHost);
    const int nSlash = strZolIni.ReverseFind('\\');
    // Looks are counted by bare file name. If the path had no backslash, ReverseFind would give -1
    // and Mid(0) would still be the whole name.
    kvhostlooks::CHostLookCount looks(strZolIni.Mid(nSlash + 1));
    CStringArray aList;
    CRPrintTrussData::vBuildConfigList(aList, &m_doc);
    EXPECT_EQ(aList.GetSize(), 2);
    // This also proves that the counter notices looks at all. Without it, the zero expected after
    // the restart could come from a counter watching the wrong name.
    EXPECT_GT(looks.nLooks(), 0);
    looks.vRestart();
    CRPrintTrussData::vBuildConfigList(aList, &m_doc);
    EXPECT_EQ(aList.GetSize(), 2);
    EXPECT_EQ(looks.nLooks(), 0) << "the second build looked for the missing file again";
    {
        // The file is written directly and not through the profile functions, as another program
        // would do it. The block closes the stream, so the content is complete before the list is
        // built again.
        std::ofstream out(strHost, std::ios::binary);
        out << strBytes;
    }
    CRPrintTrussData::vBuildConfigList(aList, &m_doc);
    EXPECT_EQ(vecOf(aList), (std::vector<std::string>{
                                "(none)                                |-1", "(default)                                |0",
                                "Standard                                |1", "Workshop                                |2"}));
}

TEST_F(PrintTrussSheetTest, TheRecordIsStoredPerFormatAndDropsMarksNoTrussCarries)
{
    pDesigned("T1");
    pDesigned("T2");
    // A stored list is a count in two bytes, low byte first, and then strings with their length in
    // front. Here that is one string of four characters, "T1:2". The mark and the number are
    // stored, but not the configuration's name.
    const std::vector<BYTE> aCol1 = {1, 0, 4, 'T', '1', ':', '2'};
    const std::vector<BYTE> aEmpty = {0, 0};
    // The order holds bare marks, and T2 stands before T1 on purpose: a record that sorted its
    // marks on saving would give different bytes.
    const std::vector<BYTE> aOrder = {2, 0, 2, 'T', '2', 2, 'T', '1'};
    auto cat = [](std::initializer_list<std::vector<BYTE>> parts) {
        std::vector<BYTE> a;
        for (const auto& p : parts)
            a.insert(a.end(), p.begin(), p.end());
        return a;
    };
    // Newer formats insert their lists between the first column and the order, which stays last.
    // The lengths are 7 bytes for 279, 7 + 8 = 15 for 280, 7 + 2 + 8 = 17 for 400 and 7 + 2 + 2 +
    // 8 = 19 for 588.
    const struct
    {
        const char* pszName;
        short nFormat;
        std::vector<BYTE> aBytes;
    } aCases[] = {
        {"before the order", 279, aCol1},
        {"with the order", 280, cat({aCol1, aOrder})},
        {"with the second configuration", 400, cat({aCol1, aEmpty, aOrder})},
        {"with the viewer configuration", 588, cat({aCol1, aEmpty, aEmpty, aOrder})},
    };
    for (const auto& c : aCases)
    {
        CRPrintTrussData data;
        data.m_amapConfigs[0].SetAt("T1", Entry("Workshop", 2));
        // No truss in the document carries this mark, so it must be missing from the bytes, where
        // the count is 1 and not 2.
        data.m_amapConfigs[0].SetAt("Gone", Entry("Standard", 1));
        data.m_aOrder.Add("T2");
        data.m_aOrder.Add("T1");
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, c.nFormat, [&](CArchive& ar) { data.Serialize(ar, c.nFormat, &m_doc); });
        EXPECT_EQ(aBytes, c.aBytes) << c.pszName;

        // A fresh record is read into, so nothing found in it can be left over from the one that
        // was saved.
        CRPrintTrussData loaded;
        EXPECT_TRUE(bLoadFromDoc(m_doc, c.nFormat, aBytes, [&](CArchive& ar) { loaded.Serialize(ar, c.nFormat, &m_doc); }))
            << c.pszName;
        CString strEntry;
        EXPECT_TRUE(loaded.m_amapConfigs[0].Lookup("T1", strEntry)) << c.pszName;
        // The file held just the number 2. The name "Workshop" comes from the configuration list
        // at the time of reading.
        EXPECT_EQ(strEntry, Entry("Workshop", 2)) << c.pszName;
        EXPECT_EQ(loaded.m_amapConfigs[0].GetCount(), 1) << c.pszName;
        // Format 279 has no place for the order, so it reads back empty. From 280 on, both marks
        // return.
        EXPECT_EQ(loaded.m_aOrder.GetSize(), c.nFormat >= 280 ? 2 : 0) << c.pszName;
    }
}

TEST_F(PrintTrussSheetTest, ReadingTakesTheListsEntriesDefaultsUnknownNumbersAndRejectsNegativeOnes)
{
    // "T1:1", "T2:9", "bad", "A:B:1" in column 1.
    std::vector<BYTE> aBytes = {4, 0, 4, 'T', '1', ':', '1', 4, 'T', '2', ':', '9', 3, 'b', 'a', 'd',
                                5, 'A', ':', 'B', ':', '1'};
    // Four strings go in and two entries come out. Number 1 is listed and gets its name, and
    // number 9 is not listed and becomes the default. "bad" has no colon and "A:B:1" has two, so
    // neither gives an entry. The document has no trusses here, so reading keeps marks that no
    // truss carries, while saving drops them.
    CRPrintTrussData data;
    EXPECT_TRUE(bLoadFromDoc(m_doc, 279, aBytes, [&](CArchive& ar) { data.Serialize(ar, 279, &m_doc); }));
    CString strEntry;
    ASSERT_TRUE(data.m_amapConfigs[0].Lookup("T1", strEntry));
    EXPECT_EQ(strEntry, Entry("Standard", 1));
    ASSERT_TRUE(data.m_amapConfigs[0].Lookup("T2", strEntry));
    EXPECT_EQ(strEntry, Entry("(default)", 0));
    EXPECT_EQ(data.m_amapConfigs[0].GetCount(), 2);

    // The string is "T1:-2". A negative number stops the reading with an exception and is not
    // turned into the default, as the unknown 9 was.
    std::vector<BYTE> aBroken = {1, 0, 5, 'T', '1', ':', '-', '2'};
    EXPECT_AFX_THROW(bLoadFromDoc(m_doc, 279, aBroken, [&](CArchive& ar) { data.Serialize(ar, 279, &m_doc); }), CException);
}

// The list leaves out configurations without a name: a stored number still
// reads back as the configuration of that number, so a choice does not
// drift to the next configuration on every save and open.
TEST_F(PrintTrussSheetTest, ANumberAfterAnUnnamedConfigurationReadsBackAsItself)
{
    const CString strZolIni = strGetZolIniPath(FALSE);
    // Number 3 stays unnamed, so position and number part in the list: Site has number 4 and
    // stands at index 4, where Workshop with number 2 stands at index 3. Reading by position, with
    // index = number + 1, would turn a stored 4 into Office.
    bWriteProfileString(vSection(), "MaxUtsCfg", "5", strZolIni);
    bWriteProfileString(vSection(), "UtsCfg_4", "Site", strZolIni);
    bWriteProfileString(vSection(), "UtsCfg_5", "Office", strZolIni);
    // "T1:4", "T2:5", "T3:3" in column 1.
    std::vector<BYTE> aBytes = {3, 0, 4, 'T', '1', ':', '4', 4, 'T', '2', ':', '5', 4, 'T', '3', ':', '3'};
    CRPrintTrussData data;
    ASSERT_TRUE(bLoadFromDoc(m_doc, 279, aBytes, [&](CArchive& ar) { data.Serialize(ar, 279, &m_doc); }));
    // T3 refers to the unnamed number 3. It falls back to the default and does not slide on to
    // Site.
    const struct
    {
        const char* pszMark;
        CString strEntry;
    } aCases[] = {{"T1", Entry("Site", 4)}, {"T2", Entry("Office", 5)}, {"T3", Entry("(default)", 0)}};
    for (const auto& c : aCases)
    {
        CString strEntry;
        ASSERT_TRUE(data.m_amapConfigs[0].Lookup(c.pszMark, strEntry)) << c.pszMark;
        EXPECT_EQ(strEntry, c.strEntry) << c.pszMark;
    }
}

TEST_F(PrintTrussSheetTest, WithoutGroupingEveryMarkHangsUnderAllAndACollectedAllStartsTheOrder)
{
    // The marks are added out of order, and T10 is among them because sorting as plain text would
    // put it before T2. The expected rows are T1, T2, T10.
    pDesigned("T2");
    pDesigned("T10");
    pDesigned("T1");
    // With grouping 2 there are no groups between the root and the marks. The collect default
    // shows as the check on the root.
    vSetting("Grouping", 2);
    vSetting("CollectDefault", 1);
    CRPrintTrussSheet sheet(&Record());
    CString strOrder;
    EXPECT_EQ(nRun(sheet, [&](CKvDialogScript& s) {
                  EXPECT_EQ(s.GetCaption(), CString("Truss printing"));
                  EXPECT_EQ(s.GetText(IDOK), CString("&Print"));
                  EXPECT_EQ(s.GetText(1422), CString("&Close"));
                  CRPrintTree& tree = sheet.m_pageOrdering.m_tree;
                  EXPECT_EQ(vecRows(tree), (std::vector<std::string>{"All", " T1", " T2", " T10"}));
                  EXPECT_TRUE(tree.pGetRoot()->pInfo->bCellCheck);
                  EXPECT_EQ(tree.pGetRoot()->pInfo->strGetColumnText(1), Entry("(default)", 0));
                  // strBuildOrder writes a mark's pair of configurations when it differs from the
                  // last pair, which these members hold. Starting from -1,-1 makes the pair 0,-1
                  // of T1 count as a change.
                  sheet.m_pageOrdering.m_nLastConfig1 = sheet.m_pageOrdering.m_nLastConfig2 = -1;
                  strOrder = sheet.m_pageOrdering.strBuildOrder(tree.pGetRoot(), false);
                  s.Click(1422);
              }),
              IDOK);
    // A group starts with a carriage return, its name and its collect flag, here 1. The marks
    // follow, separated by bars. T1 carries its pair, and T2 and T10 have the same one and are
    // written bare.
    EXPECT_EQ(strOrder, CString("\rAll|1|T1&0,-1|T2|T10"));
    // Close ends the dialog with IDOK just as Print does, so callers have to tell the two apart by
    // bPrint. The order is stored in the record in either case.
    EXPECT_FALSE(sheet.bPrint);
    EXPECT_EQ(vecOf(Record().m_aOrder), (std::vector<std::string>{"T1", "T2", "T10"}));
}

TEST_F(PrintTrussSheetTest, APairIsWrittenOnlyWhenItChangesAndGroupsByTypeLeaveEmptyTypesOut)
{
    pDesigned("T1");
    pDesigned("T2");
    pDesigned("T3");
    // Variant 1 gives H1 a type of its own, so the tree has two filled groups to put next to each
    // other.
    pDesigned("H1", 0, 1);
    vSetting("Grouping", 0);
    Record().m_amapConfigs[0].SetAt("T3", Entry("Workshop", 2));
    CRPrintTrussSheet sheet(&Record());
    CString strOrder;
    std::vector<std::string> aRows;
    nRun(sheet, [&](CKvDialogScript& s) {
        CRPrintTree& tree = sheet.m_pageOrdering.m_tree;
        aRows = vecRows(tree);
        Item* pGroup = tree.pGetRoot();
        // A group shows a value when all the rows below it agree. T3 has configuration 2 and the
        // others have 0, so the root stays blank.
        EXPECT_EQ(pGroup->pInfo->strGetColumnText(1), CString()) << "the children differ";
        strOrder = sheet.m_pageOrdering.strBuildOrder(tree.pGetRoot(), false);
        s.Cancel();
    });
    // Seven rows are the root, two types and four marks, which leaves no room for a type without
    // trusses. The size is asserted first because the lines below index into the list.
    ASSERT_EQ(aRows.size(), 7u);
    EXPECT_EQ(aRows[0], "All");
    EXPECT_EQ(aRows[2], "  T1");
    EXPECT_EQ(aRows[3], "  T2");
    EXPECT_EQ(aRows[4], "  T3");
    EXPECT_EQ(aRows[6], "  H1");
    const CString strMain = m_doc.pGetFormats()->GetTypeName(0, 0);
    const CString strHip = m_doc.pGetFormats()->GetTypeName(0, 1);
    EXPECT_EQ(aRows[1], " " + std::string(LPCTSTR(strMain)));
    EXPECT_EQ(aRows[5], " " + std::string(LPCTSTR(strHip)));
    // T2 repeats the pair of T1 and is written bare, and T3 changes it to 2,-1. H1 returns to 0,-1
    // and needs its pair again: the last pair is carried over from one group to the next, not
    // forgotten at the group's start. "All" holds no marks directly and does not appear.
    EXPECT_EQ(strOrder, "\r" + strMain + "|0|T1&0,-1|T2|T3&2,-1\r" + strHip + "|0|H1&0,-1");
}

TEST_F(PrintTrussSheetTest, AValueChosenOnAGroupGoesToEveryRowBelowIt)
{
    pDesigned("T1");
    pDesigned("T2");
    vSetting("Grouping", 1);
    CRPrintTrussSheet sheet(&Record());
    nRun(sheet, [&](CKvDialogScript& s) {
        CRPrintTree& tree = sheet.m_pageOrdering.m_tree;
        Item* pMain = pRow(tree, "Main");
        ASSERT_NE(pMain, nullptr);
        const CString strWorkshop = Entry("Workshop", 2);
        // The edit is handed over as the list control would report it, with row, column and text.
        // pszText points into strWorkshop, which therefore has to live until the call has
        // returned.
        LVITEM item{};
        item.iItem = pMain->nRow;
        item.iSubItem = 1;
        item.pszText = const_cast<LPSTR>(LPCTSTR(strWorkshop));
        tree.vOnItemEdited(pMain, &item);
        EXPECT_EQ(pRow(tree, "T1")->pInfo->strGetColumnText(1), strWorkshop);
        EXPECT_EQ(pRow(tree, "T2")->pInfo->strGetColumnText(1), strWorkshop);
        // The value also travels upward: once all the marks agree, the root shows the common entry
        // instead of a blank.
        EXPECT_EQ(tree.pGetRoot()->pInfo->strGetColumnText(1), strWorkshop);
        // The sheet is closed, not cancelled, because the check below expects the choice in the
        // document's record.
        s.Click(1422);
    });
    CString strEntry;
    ASSERT_TRUE(Record().m_amapConfigs[0].Lookup("T2", strEntry));
    EXPECT_EQ(strEntry, Entry("Workshop", 2));
}

TEST_F(PrintTrussSheetTest, AStoredOrderOfOtherMarksGivesWayToTheSortedMarks)
{
    pDesigned("B");
    pDesigned("A");
    vSetting("Grouping", 2);
    // C has no truss, so the stored order does not match the marks of the document. It is given up
    // as a whole, which also loses B before A.
    for (const char* p : {"B", "A", "C"})
        Record().m_aOrder.Add(p);
    CRPrintTrussSheet sheet(&Record());
    nRun(sheet, [&](CKvDialogScript& s) {
        EXPECT_EQ(vecRows(sheet.m_pageOrdering.m_tree), (std::vector<std::string>{"All", " A", " B"}));
        s.Cancel();
    });
    // The second run stores exactly the marks that exist. Now the order is kept, although it is
    // not the sorted one.
    Record().m_aOrder.RemoveAll();
    for (const char* p : {"B", "A"})
        Record().m_aOrder.Add(p);
    CRPrintTrussSheet again(&Record());
    nRun(again, [&](CKvDialogScript& s) {
        EXPECT_EQ(vecRows(again.m_pageOrdering.m_tree), (std::vector<std::string>{"All", " B", " A"}));
        s.Cancel();
    });
}

TEST_F(PrintTrussSheetTest, PrintWritesThePrintKeysAndNothingSelectedPrintsNothing)
{
    pDesigned("T1");
    vSetting("Grouping", 2);
    CRPrintTrussSheet sheet(&Record());
    // The order is the design program's to print; without it the keys and
    // the stored choices are the whole result, and no box says otherwise.
    nRun(sheet, [&](CKvDialogScript& s) { s.Ok(); });
    // A box would mean that printing had complained, so both runs of this test expect none.
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 0u);
    EXPECT_TRUE(sheet.bPrint);
    const CString strGeneral = strGetDesignProjectFile(&m_doc);
    EXPECT_EQ(strGetProfileString("System", "WinNT", "<none>", strGeneral), CString("1"));
    EXPECT_EQ(strGetProfileString("PDF", "Path", "<none>", strGeneral), CString(""));

    // With nothing selected the order is empty: nothing is written.
    WritePrivateProfileString("System", nullptr, nullptr, strGeneral);
    CKvTestDriver::Reset();
    CRPrintTrussSheet none(&Record());
    nRun(none, [&](CKvDialogScript& s) {
        // The radio is offered only with a selection; the page is told its
        // choice as a click would tell it.
        CRPrintTrussOrdering& page = none.m_pageOrdering;
        page.CheckRadioButton(1026, 1028, 1028);
        // Checking a radio button from code sends no notification. SendMessage returns after the
        // page has handled this one, so the tree can be checked right below.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(1028, BN_CLICKED), LPARAM(page.GetDlgItem(1028)->m_hWnd));
        EXPECT_EQ(vecRows(none.m_pageOrdering.m_tree), (std::vector<std::string>{"All"}));
        s.Ok();
    });
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 0u);
    // The section was removed before this run, so the default shows that the key was not written
    // again.
    EXPECT_EQ(strGetProfileString("System", "WinNT", "<none>", strGeneral), CString("<none>"));
}

// A mark of several production sets is printed from the truss that stands
// for it: the set's own truss, and outside a set the first set's. Printed
// for a set, its file tells the design program the set's quantity, not the
// quantity of every set.
TEST_F(PrintTrussSheetTest, EachMarkIsPrintedFromTheTrussThatStandsForItInTheSet)
{
    vSetting("Grouping", 2);
    // Quantities per mark, counted once per production set.
    m_doc.vSetCommonInt(254, 1);
    m_doc.vSetCommonInt(155, 1);
    // The truss of set 2 is added first. Outside a set the one of set 1 must still be chosen, so
    // simply taking the first truss added would fail.
    CRTruss* pInSet2 = pDesigned("A");
    pInSet2->m_nProductionSet = 2;
    pInSet2->m_strDesignName = "A-2";
    pInSet2->m_nQuantity = 5;
    CRTruss* pInSet1 = pDesigned("A");
    pInSet1->m_nProductionSet = 1;
    pInSet1->m_strDesignName = "A-1";
    pInSet1->m_nQuantity = 3;
    // Without a set the quantity is the sum over the sets, 5 + 3 = 8. Within a set it is that
    // set's own, 5 or 3.
    struct
    {
        bool bInSet;
        int nSet;
        CRTruss* pWritten;
        int nQuantity;
    } aCases[] = {{false, 0, pInSet1, 8}, {true, 2, pInSet2, 5}, {true, 1, pInSet1, 3}};
    for (const auto& c : aCases)
    {
        // Files left by the previous case are deleted, so a file found afterwards was written in
        // this run.
        for (CRTruss* p : {pInSet1, pInSet2})
            DeleteFile(p->GetDesignFileName(&m_doc));
        CKvTestDriver::Reset();
        CRPrintTrussSheet sheet(&Record());
        nRun(sheet, [&](CKvDialogScript& s) {
            CRPrintTrussOrdering& page = sheet.m_pageOrdering;
            if (c.bInSet)
            {
                auto* pSets = static_cast<CComboBox*>(page.GetDlgItem(1914));
                // The set is looked up by its item data, because its position in the box need not
                // be its number.
                for (int i = 0; i < pSets->GetCount(); ++i)
                    if (int(pSets->GetItemData(i)) == c.nSet)
                        pSets->SetCurSel(i);
                // No button has the id 0, so this clears all three radio buttons before the set's
                // check box is turned on.
                page.CheckRadioButton(1026, 1028, 0);
                page.CheckDlgButton(1913, BST_CHECKED);
                // CheckDlgButton changes the box silently, so the page has to be told by message
                // before it switches to the chosen set.
                page.SendMessage(WM_COMMAND, MAKEWPARAM(1913, BN_CLICKED), LPARAM(page.GetDlgItem(1913)->m_hWnd));
            }
            EXPECT_NE(pRow(page.m_tree, "A"), nullptr);
            s.Ok();
        });
        // The comparison works both ways: the chosen truss must have its file, and the other one
        // must not.
        for (CRTruss* p : {pInSet1, pInSet2})
            EXPECT_EQ(GetFileAttributes(p->GetDesignFileName(&m_doc)) != INVALID_FILE_ATTRIBUTES, p == c.pWritten)
                << LPCTSTR(p->m_strDesignName) << " in set " << c.nSet;
        EXPECT_EQ(GetPrivateProfileInt("General", "Type_No", -1, c.pWritten->GetDesignFileName(&m_doc)), c.nQuantity)
            << "in set " << c.nSet;
    }
}

TEST_F(PrintTrussSheetTest, TheSettingsPageEnablesItsBoxesByItsRulesAndKeepsThemOnOk)
{
    pDesigned("T1");
    vSetting("Grouping", 1);
    CRPrintTrussSheet sheet(&Record());
    CKvTestDriver::AnswerDialog(527, [&](CKvDialogScript& s) {
        // A property page gets its window when it is first activated. Before this call, the
        // controls looked up below would not exist.
        sheet.SetActivePage(1);
        CRPrintTrussSettings& page = sheet.m_pageSettings;
        ASSERT_NE(page.GetSafeHwnd(), nullptr);
        EXPECT_FALSE(page.GetDlgItem(1547)->IsWindowEnabled()) << "infill groups only by type";
        EXPECT_FALSE(page.GetDlgItem(1703)->IsWindowEnabled()) << "sub folders need separate printings";
        EXPECT_FALSE(page.GetDlgItem(2044)->IsWindowEnabled());
        // Both radio buttons are set by hand to move from grouping 1 to grouping by type, and then
        // the click is reported so that the page applies its rules to the dependent boxes.
        page.CheckDlgButton(1026, BST_CHECKED);
        page.CheckDlgButton(1027, BST_UNCHECKED);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(1026, BN_CLICKED), LPARAM(page.GetDlgItem(1026)->m_hWnd));
        EXPECT_TRUE(page.GetDlgItem(1547)->IsWindowEnabled());
        page.CheckDlgButton(1548, BST_CHECKED);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(1548, BN_CLICKED), LPARAM(page.GetDlgItem(1548)->m_hWnd));
        EXPECT_TRUE(page.GetDlgItem(1703)->IsWindowEnabled());
        page.CheckDlgButton(1825, BST_CHECKED);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(1825, BN_CLICKED), LPARAM(page.GetDlgItem(1825)->m_hWnd));
        EXPECT_TRUE(page.GetDlgItem(2044)->IsWindowEnabled());
        sheet.SetActivePage(0);
        // Grouped by type, the single truss gives three rows: the root, its type and T1. Two rows
        // would mean that the type level was missing.
        EXPECT_GT(vecRows(sheet.m_pageOrdering.m_tree).size(), 2u) << "the tree was grouped by type again";
        s.Click(1422);
    });
    sheet.DoModal();
    // The default -1 is no valid result here, so a key that was never written fails the
    // comparison. Grouping was 1 before and has to be 0 now.
    EXPECT_EQ(iGetProfileInt("PrintTruss", "Grouping", -1, CKapApp::strGetIniPath(TRUE)), 0);
    EXPECT_EQ(iGetProfileInt("PrintTruss", "SepTypes", -1, CKapApp::strGetIniPath(TRUE)), 1);
    EXPECT_EQ(iGetProfileInt("PrintTruss", "CollectDefault", -1, CKapApp::strGetIniPath(TRUE)), 1);
}

// The ordering page shows the columns its output asks for: the first print
// configuration, the second one only with dual configurations, the viewer's
// one instead of both for PDF for the viewer, "Collect" only for a PDF not
// for the viewer; a hidden column comes back at its width. "Dual
// configurations" waits while the output is for the viewer.
TEST_F(PrintTrussSheetTest, TheColumnsFollowTheOutput)
{
    pDesigned("T1");
    for (const char* pszKey : {"Viewer", "DualConfig"})
        vSetting(pszKey, 0);
    CRPrintTrussSheet sheet(&Record());
    EXPECT_EQ(nRun(sheet, [&](CKvDialogScript& s) {
                  CRPrintTree& tree = sheet.m_pageOrdering.m_tree;
                  struct Case
                  {
                      const char* pszName;
                      bool bPdf, bViewer, bDual;
                      bool abShown[4];
                      bool bDualEnabled, bViewerEnabled;
                  };
                  // The cases share one open dialog and build on each other, so their order
                  // matters: the last one has to bring back what the viewer case has hidden.
                  const Case aCases[] = {
                      {"paper", false, false, false, {true, false, false, false}, true, false},
                      {"paper, dual", false, false, true, {true, true, false, false}, true, false},
                      {"PDF, dual", true, false, true, {true, true, false, true}, true, true},
                      {"PDF for the viewer", true, true, true, {false, false, true, false}, false, true},
                      {"PDF again", true, false, true, {true, true, false, true}, true, true},
                  };
                  for (const Case& c : aCases) {
                      SCOPED_TRACE(c.pszName);
                      // A click toggles the box, so it is sent only when the state differs from
                      // the wanted one. PDF comes first because the viewer box is enabled by it.
                      if ((s.GetCheck(1545) == BST_CHECKED) != c.bPdf)
                          s.Click(1545);
                      if ((s.GetCheck(2110) == BST_CHECKED) != c.bViewer)
                          s.Click(2110);
                      // The viewer box is settled before this one because it decides whether dual
                      // configurations can be clicked. In the viewer case the box is disabled and
                      // skipped.
                      if (s.IsEnabled(2014) && (s.GetCheck(2014) == BST_CHECKED) != c.bDual)
                          s.Click(2014);
                      for (int nColumn = 1; nColumn <= 4; ++nColumn) {
                          // A hidden column has width 0, and abShown[0] belongs to column 1. In
                          // "PDF again" columns 1 and 2 must return to 124 and column 4 to 50, not
                          // just to some width above zero.
                          EXPECT_EQ(tree.GetColumnWidth(nColumn) > 0, c.abShown[nColumn - 1]) << "column " << nColumn;
                          if (c.abShown[nColumn - 1])
                              EXPECT_EQ(tree.GetColumnWidth(nColumn), nColumn == 4 ? 50 : 124) << "column " << nColumn;
                      }
                      EXPECT_EQ(s.IsEnabled(2014), c.bDualEnabled);
                      EXPECT_EQ(s.IsEnabled(2110), c.bViewerEnabled);
                  }
                  s.Cancel();
              }),
              IDCANCEL);
}

} // namespace printtrusssheettest
