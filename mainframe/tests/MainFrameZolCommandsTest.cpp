// Open and time-case stepping with the truss design program: the names
// handed over, the master-truss choice and the time-case numbers.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "designlink/RZolAutoNew.h"
#include "kapdxf/IPCManager.h"
#include "core/RSelAr.h"
#include "loads/RTimeCase.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/AppFlags.h"
#include "project/RCommon.h"
#include "runtime/tests/DriverTestSupport.h"
#include "truss/Truss.h"
#include "trussedit/RDesignLinks.h"

#include <filesystem>
#include <string>
#include <vector>

class MainFrameZolCommandsTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        // The path decides where design files are looked for: Host maps "T1.zqi" to
        // d/jobs/lift/T1.zqi, the same folder. FALSE keeps the path out of the recent file list.
        m_doc.SetPathName("D:\\jobs\\lift\\lift.kqp", FALSE);
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        // The flags are one shared instance, so a flag set by the time-case test would otherwise
        // carry over into the next test.
        CRAppFlags::pInstance()->vSet(22, false);
        m_doc.pGetSelection()->RemoveAll();
        // The document is a member of the fixture and dies with it, so the forced pointer must not
        // outlive this call.
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    std::filesystem::path Host(const std::string& strName) const { return DrivePath("d/jobs/lift/" + strName); }
    // Mark and design name start out equal. A test that needs a truss designed under another mark
    // changes m_strDesignName afterwards and reads the design state again.
    CRTruss* pAdd(const char* pszMark, bool bDesigned)
    {
        auto* p = new CRTruss;
        p->m_strMark = p->m_strDesignName = pszMark;
        // The file has to exist before vReadDesignState runs, or the truss would be read as one
        // without a design.
        if (bDesigned)
            WriteHostFile(Host(std::string(pszMark) + ".zqi"), "[Dim]\r\nState=1\r\n");
        p->vReadDesignState(&m_doc);
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    // Cases are numbered by their place in the list, starting at 1, so the order of the calls
    // matters. An empty list gives a case that loads no truss, which is enough for the stepping
    // test.
    CRTimeCase* pAddCase(std::initializer_list<CRTruss*> loaded)
    {
        auto* pCase = new CRTimeCase;
        for (CRTruss* p : loaded)
            pCase->m_aLoaded.Add(p);
        m_doc.pGetTimeCaseAr()->Add(pCase);
        return pCase;
    }
    static std::string Read(const std::filesystem::path& path) { return ReadHostFile(path); }

    CKapDoc m_doc;
};

TEST_F(MainFrameZolCommandsTest, MarksThatCannotNameAFileAreRefusedByNewAndOpen)
{
    CMainFrame frame;
    // The first mark has nine characters, one more than the longest name accepted below; the other
    // two hold a space and a dot.
    for (const char* pszMark : {"ABCDEFGHI", "A B", "A.B"})
    {
        SCOPED_TRACE(pszMark);
        CRTruss* pTruss = pAdd(pszMark, false);
        pTruss->m_nDesignState = 2;
        CKvTestDriver::Reset();
        // Each command raises one box, so one answer is scripted before each call. The Reset above
        // makes the count of two apply to this mark alone.
        CKvTestDriver::AnswerMessageBox(62966, IDOK);
        EXPECT_FALSE(frame.bZolNewTruss(pTruss, &m_doc));
        CKvTestDriver::AnswerMessageBox(62966, IDOK);
        EXPECT_FALSE(frame.bZolOpenTruss(pTruss, &m_doc, true));
        EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 2u);
    }
    CString strName;
    CRTruss* pGood = pAdd("T12345678", false);
    EXPECT_FALSE(bGetOpenDesignName(pGood, strName)) << "nine characters";
    // Eight characters pass where nine were refused, which fixes the limit from both sides.
    pGood->m_strMark = pGood->m_strDesignName = "T1234567";
    EXPECT_TRUE(bGetOpenDesignName(pGood, strName));
    EXPECT_STREQ(strName, "T1234567");
}

TEST_F(MainFrameZolCommandsTest, OpenWithoutADesignFileOnlyDeselects)
{
    CRTruss* pTruss = pAdd("T1", false);
    m_doc.pGetSelection()->Add(pTruss);
    CMainFrame frame;
    // The command takes its truss from the selection. T1 has no design file, so the selection is
    // emptied, nobody is asked and no file is created.
    frame.OnZolOpen();
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0);
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
    EXPECT_FALSE(std::filesystem::exists(Host("T1.zqi")));
}

TEST_F(MainFrameZolCommandsTest, OpenOfATrussDesignedUnderItsOwnMarkMarksItNotIntermediate)
{
    CRTruss* pTruss = pAdd("T1", true);
    // No answer is scripted, because a truss whose design name is its own mark needs no question.
    // The file written by pAdd has no IsIntermediate entry, so finding one shows that this call
    // wrote it.
    EXPECT_EQ(pChooseMasterTruss(&m_doc, pTruss, m_doc.pGetTrussAr(), true, true), pTruss);
    EXPECT_NE(Read(Host("T1.zqi")).find("IsIntermediate=0"), std::string::npos) << Read(Host("T1.zqi"));
    // Writing the flag again replaces the value: the entry goes from 0 to 1.
    vWriteIntermediateFlag(pTruss, &m_doc, true);
    EXPECT_NE(Read(Host("T1.zqi")).find("IsIntermediate=1"), std::string::npos);

    CRTruss* pBad = pAdd("A.B", false);
    vWriteIntermediateFlag(pBad, &m_doc, true);
    EXPECT_FALSE(std::filesystem::exists(Host("A.B.zqi"))) << "no file for a name that cannot be one";
}

// A hip truss designed under the mark of the main truss it meets, with the
// hip ends following their setbacks: opening it alone asks whether the main
// truss, which the set is designed from, is meant.
TEST_F(MainFrameZolCommandsTest, OpeningAHipDesignedUnderAMainTrussMarkAsksForTheMasterTruss)
{
    m_doc.pGetCommon()->vSetInt(55, 1);
    CRTruss* pMain = pAdd("M1", true);
    // The two trusses run parallel, 1000 apart: the main one from x = 0 to 3000 at y = 1000, the
    // hip from x = 0 to 2000 at y = 0.
    pMain->vSetPnt(0, CGPoint(0.0, 1000.0));
    pMain->vSetPnt(1, CGPoint(3000.0, 1000.0));
    CRTruss* pHip = pAdd("H1", false);
    pHip->m_strDesignName = "M1";
    pHip->m_Type.m_nVariant = 3;
    pHip->vSetPnt(0, CGPoint(0.0, 0.0));
    pHip->vSetPnt(1, CGPoint(2000.0, 0.0));
    // pAdd read the state while the design name was still H1. It is read again now that the name
    // is M1 and the hip shares the main truss's design file.
    pHip->vReadDesignState(&m_doc);

    // The rows run in order on the same M1.zqi. The second leaves the flag at 1, so the 0 expected
    // after Cancel shows that this path writes the flag too and does not merely leave it alone.
    const struct
    {
        const char* pszName;
        bool bSingle;
        int nAnswer; // 0: no question
        CRTruss* pChosen;
        const char* pszIntermediate;
    } aCases[] = {
        {"Yes: the main truss", true, IDYES, pMain, "IsIntermediate=0"},
        {"No: the hip itself, marked intermediate", true, IDNO, pHip, "IsIntermediate=1"},
        {"Cancel: none", true, IDCANCEL, nullptr, "IsIntermediate=0"},
        {"several chosen: the main truss unasked", false, 0, pMain, "IsIntermediate=0"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CKvTestDriver::Reset();
        if (c.nAnswer != 0)
            CKvTestDriver::AnswerMessageBox(64778, c.nAnswer);
        EXPECT_EQ(pChooseMasterTruss(&m_doc, pHip, m_doc.pGetTrussAr(), c.bSingle, true), c.pChosen);
        EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), c.nAnswer != 0 ? 1u : 0u);
        // Both trusses are designed under M1, so the flag is looked for in M1.zqi even when the
        // hip itself is chosen.
        EXPECT_NE(Read(Host("M1.zqi")).find(c.pszIntermediate), std::string::npos) << Read(Host("M1.zqi"));
    }

    // Cancel ends Open there: nothing goes to the design program and its
    // absence is not reported.
    CKvTestDriver::Reset();
    CKvTestDriver::AnswerMessageBox(64778, IDCANCEL);
    m_doc.pGetSelection()->Add(pHip);
    CMainFrame frame;
    frame.OnZolOpen();
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_NE(Read(Host("M1.zqi")).find("IsIntermediate=0"), std::string::npos);
}

TEST_F(MainFrameZolCommandsTest, TrussesInOneOffsetGroupAreFoundTogether)
{
    CRTruss* pA = pAdd("H1", false);
    CRTruss* pB = pAdd("H2", false);
    // The array holds plain pointers and does not free them, so the groups are deleted by hand at
    // the end. The trusses inside are not freed with them.
    CArray<CObArray*, CObArray*> aGroups;
    CObArray* pGroup = new CObArray;
    pGroup->Add(pA);
    pGroup->Add(pB);
    aGroups.Add(pGroup);
    aGroups.Add(new CObArray);
    // H1 now stands in two groups and H2 in one. They count as together because the first group
    // holds both, whichever of them is named first.
    aGroups[1]->Add(pA);
    EXPECT_TRUE(bInSameGroup(aGroups, pA, pB));
    EXPECT_TRUE(bInSameGroup(aGroups, pB, pA));
    CRTruss* pC = pAdd("H3", false);
    EXPECT_FALSE(bInSameGroup(aGroups, pA, pC));
    CObArray aPlain;
    aPlain.Add(pC);
    // The function is given the list that already holds two groups; an unchanged size shows that
    // H3 added none and that the existing groups stayed.
    vGroupTrussesByOffset(aPlain, aGroups);
    EXPECT_EQ(aGroups.GetSize(), 2) << "a truss without a hip setback joins no group";
    for (INT_PTR i = 0; i < aGroups.GetSize(); ++i)
        delete aGroups[i];
}

TEST_F(MainFrameZolCommandsTest, TimeCaseNumbersCountTheEarlierCasesOfTheSameDesign)
{
    CRTruss* pA = pAdd("A", false);
    CRTruss* pB = pAdd("B", false);
    // The list becomes case 1 with A, case 2 with B and case 3 with A again.
    pAddCase({pA});
    pAddCase({pB});
    pAddCase({pA});
    CMainFrame frame;
    // While flag 22 is off, the index comes back as it was given.
    EXPECT_EQ(frame.nGetZolTimeCaseNumber(3, CString()), 3) << "without the 2021 hoist design the index is sent";

    CRAppFlags::pInstance()->vSet(22, true);
    struct Case { int nIndex; const char* pszName; int nExpected; };
    // An empty name means the design the case itself loads; a given name must be loaded by that
    // case. Thus {3, ""} finds A in case 3 and counts case 1, giving 1, while {2, "A"} gives 0
    // although case 1 holds A, because case 2 does not.
    const Case aCases[] = {
        {3, "", 1},   // only case 1 before it holds A
        {1, "", 0},   // the first case of A
        {2, "", 0},   // the first case of B
        {2, "A", 0},  // case 2 does not hold A
        {3, "B", 0},
        {4, "", 0},   // past the list
        {0, "", 0},
        {-1, "", -1},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(frame.nGetZolTimeCaseNumber(c.nIndex, c.pszName), c.nExpected) << c.nIndex << " " << c.pszName;

    CStringArray aNames;
    aNames.Add("A");
    aNames.Add("C");
    // The names are changed in place. No truss or case here carries "C", so that name keeps its
    // form.
    vAddTimeCaseSuffixes(aNames, &m_doc);
    EXPECT_STREQ(aNames[0], "A_0");
    EXPECT_STREQ(aNames[1], "C");
}

TEST_F(MainFrameZolCommandsTest, TimeCaseStepsWrapAroundAndJumpToTheEnds)
{
    for (int i = 0; i < 3; ++i)
        pAddCase({});
    CMainFrame frame;
    struct Step { UINT nCommand; int nFrom; int nExpected; };
    // With three cases the position runs from 0 to 3, so there are four stops. 33236 steps forward
    // and wraps from 3 to 0, 33237 steps back and wraps from 0 to 3, 33249 jumps to 0 and 33250 to
    // the last case.
    const Step aSteps[] = {
        {33236, 3, 0}, {33237, 0, 3}, {33236, 1, 2}, {33249, 2, 0}, {33250, 1, 3},
    };
    for (const Step& s : aSteps)
    {
        // The start is set directly for each row, so no row depends on where the one before it
        // ended.
        m_doc.m_nCurrentTimeCase = s.nFrom;
        frame.OnTimeCase(s.nCommand);
        EXPECT_EQ(m_doc.nGetTimeCase(), s.nExpected) << s.nCommand << " from " << s.nFrom;
    }
}

namespace
{
// Stands in for the design program's main window: it keeps each command
// it is sent with the text the message area holds under its id.
class CZolStandIn : public CWnd
{
public:
    struct Received
    {
        int nCode;
        std::string strText;
    };
    std::vector<Received> m_aReceived;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The id is 0 until it has been registered, and 0 is also WM_NULL. Without the second
        // test, a WM_NULL arriving before registration would be taken for a command.
        if (message == CMainFrame::nDidOzeMessage && message != 0)
        {
            CString strText;
            // lParam carries only the id of the text, so the text is fetched here. A failed fetch
            // fails the test, but the command is still recorded.
            EXPECT_TRUE(CIPCManager::GetInstance().ReceiveMessage(int(lParam), strText, "", 6000));
            m_aReceived.push_back({int(wParam), std::string(LPCTSTR(strText))});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
} // namespace

TEST_F(MainFrameZolCommandsTest, ACommandToTheDesignProgramTakesTheKitsVariantAndClearsTheOwnStep)
{
    if (CMainFrame::nDidOzeMessage == 0)
        CMainFrame::nDidOzeMessage = RegisterWindowMessage("DIDOZE");
    CZolStandIn zol;
    ASSERT_TRUE(zol.CreateEx(0, AfxRegisterWndClass(0), "design program", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    CMainFrame frame;
    CRZolAutoNew autoNew;
    frame.m_pAutoNew = &autoNew;
    struct Case
    {
        const char* pszKit;
        int nCode;
        int nSent;
        const char* pszSent;
    };
    // With a kit set, certain codes are sent as others and the kit is appended as a last field: 13
    // goes out as 64 with "A|B|K7". Codes 4 and 66 both become 58. Code 41 has no kit variant, so
    // its code and text stay as given, as does code 13 without a kit.
    const Case aCases[] = {
        {"", 13, 13, "A|B"},
        {"K7", 13, 64, "A|B|K7"},
        {"K7", 3, 57, "A|B|K7"},
        {"K7", 4, 58, "A|B|K7"},
        {"K7", 66, 58, "A|B|K7"},
        {"K7", 5, 59, "A|B|K7"},
        {"K7", 28, 60, "A|B|K7"},
        {"K7", 30, 65, "A|B|K7"},
        {"K7", 41, 41, "A|B"},
    };
    for (const Case& c : aCases)
    {
        m_doc.vSetKitId(c.pszKit);
        // Set anew for each row, so that every command has to clear it by itself, including those
        // that are not renumbered.
        autoNew.m_bOwnStepSent = true;
        zol.m_aReceived.clear();
        frame.vSendZolCommand(&zol, c.nCode, "A|B", false);
        // The command has arrived by the time the call returns, without pumping messages. The
        // check is fatal because the element is read next.
        ASSERT_EQ(zol.m_aReceived.size(), 1u) << c.nCode;
        EXPECT_EQ(zol.m_aReceived[0].nCode, c.nSent) << c.pszKit << " " << c.nCode;
        EXPECT_EQ(zol.m_aReceived[0].strText, c.pszSent) << c.pszKit << " " << c.nCode;
        EXPECT_FALSE(autoNew.m_bOwnStepSent) << "any command sent ends the own step";
    }
    // Without a document nothing is renumbered.
    vSetForcedDoc(nullptr);
    // m_doc still carries K7 from the last row, yet 13 stays 13: the kit is taken from the current
    // document, and there is none now.
    zol.m_aReceived.clear();
    frame.vSendZolCommand(&zol, 13, "A", false);
    ASSERT_EQ(zol.m_aReceived.size(), 1u);
    EXPECT_EQ(zol.m_aReceived[0].nCode, 13);
    EXPECT_EQ(zol.m_aReceived[0].strText, "A");
    // No window, nothing sent.
    frame.vSendZolCommand(nullptr, 13, "A", false);
    vSetForcedDoc(&m_doc);
    // autoNew was declared after the frame and is destroyed before it, so the frame must let go of
    // the pointer first.
    frame.m_pAutoNew = nullptr;
    zol.DestroyWindow();
}

// A design run takes the designs waiting for their split groups along; any
// other command leaves them waiting.
TEST_F(MainFrameZolCommandsTest, ADesignRunSentTakesThePendingDesignsAlong)
{
    if (CMainFrame::nDidOzeMessage == 0)
        CMainFrame::nDidOzeMessage = RegisterWindowMessage("DIDOZE");
    CZolStandIn zol;
    ASSERT_TRUE(zol.CreateEx(0, AfxRegisterWndClass(0), "design program", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    CMainFrame frame;
    m_doc.pGetCommon()->vSetInt(100, 1); // a mark's trusses form design groups
    CRDesignLinks* pLinks = m_doc.pGetDesignLinks();
    struct Case
    {
        const char* pszKit;
        int nCode;
        bool bTaken;
    };
    // Codes 5 and 28 take the waiting designs along with a kit and without one, although a kit
    // changes the code that is sent.
    const Case aCases[] = {
        {"", 5, true},   {"", 28, true},  {"K7", 5, true}, {"K7", 28, true},
        {"", 13, false}, {"K7", 3, false}, {"", 41, false}, {"", 30, false},
    };
    int nMark = 0;
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(std::string(c.pszKit) + " " + std::to_string(c.nCode));
        m_doc.vSetKitId(c.pszKit);
        // Rows that expect the mark to stay leave it behind, and it would be counted in the next
        // row.
        pLinks->vClearSplitMarks();
        // Two trusses of one mark built apart: the mark splits into two groups.
        const CString strMark = CString("S") + std::to_string(++nMark).c_str();
        pAdd(strMark, false);
        pAdd(strMark, false)->m_nPlies = 2;
        pLinks->vRebuildMark(&m_doc, strMark);
        ASSERT_EQ(pLinks->GetSplitMarks().GetSize(), 1);
        zol.m_aReceived.clear();
        frame.vSendZolCommand(&zol, c.nCode, "A", false);
        ASSERT_EQ(zol.m_aReceived.size(), 1u);
        EXPECT_EQ(pLinks->GetSplitMarks().GetSize(), c.bTaken ? 0 : 1);
    }
    m_doc.vSetKitId("");
    zol.DestroyWindow();
}

TEST_F(MainFrameZolCommandsTest, TheDesignProgramIsBusyOnlyWhileAPopupOfItsOwnIsUp)
{
    CWnd zol;
    ASSERT_TRUE(zol.CreateEx(0, AfxRegisterWndClass(0), "design program", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100),
                             nullptr, 0));
    EXPECT_FALSE(bZolShowsPopup(nullptr));
    EXPECT_FALSE(bZolShowsPopup(&zol)) << "its main window alone";
    bool bDuring = false;
    // The callback runs while DoModal holds the dialog open, which is the one moment the popup can
    // be observed. Cancel then ends the modal loop.
    CKvTestDriver::AnswerDialog(380, [&](CKvDialogScript& s) {
        bDuring = bZolShowsPopup(&zol);
        s.Cancel();
    });
    CDialog dlg(380, &zol);
    dlg.DoModal();
    EXPECT_TRUE(bDuring) << "a dialog of the design program";
    EXPECT_FALSE(bZolShowsPopup(&zol)) << "the dialog closed";
    zol.DestroyWindow();
}

TEST(ZolCommandNames, TheTraceTextNamesKnownNoticesAndNumbersTheOthers)
{
    struct Case
    {
        UINT nCode;
        const char* pszText;
    };
    // A code without a known name appears as its decimal number, even 101 right beside the known
    // 100. Code 0 leaves nothing after the prefix.
    const Case aCases[] = {
        {100, "OnZolCmd: $ZOL_CMD_SAVE"},
        {134, "OnZolCmd: $ZOL_CMD_TRUSS_READY"},
        {101, "OnZolCmd: 101"},
        {500, "OnZolCmd: 500"},
        {0, "OnZolCmd: "},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(strGetZolCommandName("OnZolCmd: %s", c.nCode), CString(c.pszText)) << c.nCode;
}
