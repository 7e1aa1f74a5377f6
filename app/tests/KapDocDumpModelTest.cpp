// The developer dump's walk over the whole model and its clipboard
// category: which objects are asked, in which order, and that the trace
// target is left as it was.
#include "app/KapDoc.h"
#include "app/tests/TypedProbeClass.h"
#include "loads/RTimeCase.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/DebugTrace.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <string>
#include <utility>
#include <vector>

namespace {

// Call log shared by the probes: each vDebugPrint appends the probe's name and the category it was
// given, so the order of the entries is the order of the walk. Being a global it outlives a test;
// SetUp empties it, and a test that dumps again clears it first where earlier entries would spoil
// the comparison.
std::vector<std::pair<std::string, int>> g_aAsked;

class CKvTraceProbe : public CRObject
{
public:
    explicit CKvTraceProbe(const char* pszName, WORD nType = 0) : m_pszName(pszName), m_type(nType) {}
    // Code that looks at the runtime class sees m_type's class when that has a name, and
    // CRObject's otherwise. The const_cast is needed because this method is const while its result
    // is not. In the first case the pointer leads into the probe itself, so it is valid no longer
    // than the probe lives.
    CRuntimeClass* GetRuntimeClass() const override
    {
        return !m_type.m_strName.empty() ? const_cast<CRuntimeClass*>(&m_type.m_class) : CRObject::GetRuntimeClass();
    }
    void vDebugPrint(int nCategory) override { g_aAsked.emplace_back(m_pszName, nCategory); }
    const char* m_pszName;
    CTypedProbeClass m_type;
};

// The document is a member, so it is destroyed after the locals of a test body. Probes on the
// stack must therefore be taken out of its lists before the body ends, or the lists would keep
// pointers to dead objects.
class KapDocDumpModelTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        g_aAsked.clear();
    }
    CKapDoc m_doc;
};

TEST_F(KapDocDumpModelTest, OtherCategoriesAskEveryListInTheModelsOrder)
{
    CKvTraceProbe help("help line"), wall("wall"), mline("dimension line"), plane("plane"), text("text"),
        rich("rich text"), brace("brace"), first("drawing 1"), second("drawing 2"), background("background");
    // The lists are filled in another order than the one expected below, brace first and help line
    // last, and drawing list 1 before list 0. The order found must therefore come from the walk
    // and not from the filling.
    m_doc.pGetBraceAr()->Add(&brace);
    m_doc.pGetTextAr()->Add(&text);
    m_doc.pGetRichTextAr()->Add(&rich);
    m_doc.pGetBackgroundList()->AddTail(&background);
    m_doc.pGetDrawingList(1)->AddTail(&second);
    m_doc.pGetDrawingList(0)->AddTail(&first);
    m_doc.pGetPlaneAr()->Add(&plane);
    m_doc.pGetMLineAr()->Add(&mline);
    m_doc.pGetWallAr()->Add(&wall);
    m_doc.pGetHelpLineAr()->Add(&help);

    for (int nCategory : {36, 42, 14})
    {
        g_aAsked.clear();
        m_doc.vDumpModel(2, nCategory);
        const std::vector<std::pair<std::string, int>> expected = {
            {"help line", nCategory},  {"wall", nCategory},      {"dimension line", nCategory},
            {"plane", nCategory},      {"drawing 1", nCategory}, {"drawing 2", nCategory},
            {"background", nCategory}, {"text", nCategory},      {"rich text", nCategory},
            {"brace", nCategory}};
        EXPECT_EQ(g_aAsked, expected) << nCategory;
    }
    // Category 5 asks nobody.
    g_aAsked.clear();
    m_doc.vDumpModel(2, 5);
    EXPECT_TRUE(g_aAsked.empty());

    for (CObArray* pArray : std::initializer_list<CObArray*>{m_doc.pGetBraceAr(), m_doc.pGetTextAr(), m_doc.pGetRichTextAr(),
                                                             m_doc.pGetPlaneAr(), m_doc.pGetMLineAr(), m_doc.pGetWallAr(),
                                                             m_doc.pGetHelpLineAr()})
        pArray->RemoveAll();
    for (CRDrawingObList* pList : {m_doc.pGetBackgroundList(), m_doc.pGetDrawingList(0), m_doc.pGetDrawingList(1)})
        pList->RemoveAll();
}

TEST_F(KapDocDumpModelTest, TheClipboardCategoryAsksOnlyItsDimensionLinesAndKeepsTheTarget)
{
    CWinApp app("KapDocDumpModelTest");
    CMainFrame frame;
    app.m_pMainWnd = &frame;
    // The trace unit starts at 1, a value that none of the dumps below passes (4 and 2), so a
    // target left behind by vDumpModel would show in the checks.
    frame.m_traceSettings.m_nUnit = 1;
    CKvTraceProbe line("clipboard line", 5), truss("clipboard truss", 4), wall("wall");
    m_doc.pGetWallAr()->Add(&wall);

    m_doc.vDumpModel(4, -2);
    EXPECT_TRUE(g_aAsked.empty()) << "an empty clipboard";
    // The probe of type 4 goes in ahead of the one of type 5, so being first in the clipboard does
    // not help it: the type 5 probe alone may be asked. The wall in the model stays unasked too,
    // although the same document is dumped.
    frame.m_Clipboard.Add(&truss);
    frame.m_Clipboard.Add(&line);
    m_doc.vDumpModel(4, -2);
    EXPECT_EQ(g_aAsked, (std::vector<std::pair<std::string, int>>{{"clipboard line", -2}}));
    EXPECT_EQ(frame.m_traceSettings.m_nUnit, 1);

    // The walk sets the target only while it runs.
    g_aAsked.clear();
    m_doc.vDumpModel(2, 36);
    EXPECT_EQ(g_aAsked, (std::vector<std::pair<std::string, int>>{{"wall", 36}}));
    EXPECT_EQ(frame.m_traceSettings.m_nUnit, 1);

    frame.m_Clipboard.RemoveAll();
    m_doc.pGetWallAr()->RemoveAll();
    app.m_pMainWnd = nullptr;
}

// Category 29 writes, into the capture file beside the project, which truss
// is built like one of an earlier mark and which mark that is.
TEST_F(KapDocDumpModelTest, TheMatchCategoryTellsWhichTrussesAreBuiltLikeAnEarlierMark)
{
    CWinApp app("KapDocDumpModelTest");
    CMainFrame frame;
    app.m_pMainWnd = &frame;
    frame.m_traceSettings.m_nUnit = 1;
    std::filesystem::create_directories(m_root / "drives" / "d" / "jobs" / "dump");
    m_doc.SetPathName("D:\\jobs\\dump\\dump.kqp", FALSE);
    vSetForcedDoc(&m_doc);
    // Both trusses get the same type and the same two points, 6000 apart, and differ in their
    // mark. T5 is added first, yet the expected line runs from T5 to T2, so "earlier" goes by the
    // mark and not by the place in the array.
    for (const char* pszMark : {"T5", "T2"})
    {
        auto* p = new CRTruss(&m_doc, nGetFlatTypeIndex(0, 0));
        p->m_strMark = p->m_strDesignName = pszMark;
        p->vSetPnt(0, CGPoint(0.0, 0.0, 0.0));
        p->vSetPnt(1, CGPoint(6000.0, 0.0, 0.0));
        m_doc.pGetTrussAr()->Add(p);
    }

    m_doc.vDumpModel(4, 29);
    std::ifstream file(m_root / "drives" / "d" / "jobs" / "dump" / "dump.uts", std::ios::binary);
    const std::string strText((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(strText, "Match: T5 -> T2\n");
    EXPECT_EQ(frame.m_traceSettings.m_nUnit, 1);

    vSetForcedDoc(nullptr);
    app.m_pMainWnd = nullptr;
}

// Category 14 has the project's default truss records describe their
// tables after the model's lists; other categories leave them out.
TEST_F(KapDocDumpModelTest, TheTableCategoryDescribesTheDefaultTrussRecordsAfterTheLists)
{
    CWinApp app("KapDocDumpModelTest");
    CMainFrame frame;
    app.m_pMainWnd = &frame;
    frame.m_traceSettings.m_nUnit = 1;
    CKvTraceProbe brace("brace");
    m_doc.pGetBraceAr()->Add(&brace);
    for (int nCategory : {14, 13})
    {
        rGetTraceBuffer().RemoveAll();
        vSetTraceBuffering(true);
        m_doc.vDumpModel(4, nCategory);
        vSetTraceBuffering(false);
        std::vector<std::string> aHeads;
        bool bRoofLoad = false;
        for (INT_PTR i = 0; i < rGetTraceBuffer().GetSize(); ++i)
        {
            const std::string strLine = (LPCTSTR)rGetTraceBuffer()[i];
            // rfind with position 0 tests for a leading CR without searching the rest of the line.
            // The head is the text up to the first space, so a line that starts with "CRBracing "
            // adds CRBracing, and the heads keep the order of the dump.
            if (strLine.rfind("CR", 0) == 0)
                aHeads.push_back(strLine.substr(0, strLine.find(' ')));
            bRoofLoad = bRoofLoad || (strLine.find("\tload 0 ") == 0 && strLine.find("value 750 ") != std::string::npos);
        }
        const std::vector<std::string> aExpected =
            nCategory == 14 ? std::vector<std::string>{"CRDeadLoad", "CRLiveLoad", "CRBracing", "CRDimensions"}
                            : std::vector<std::string>{};
        EXPECT_EQ(aHeads, aExpected) << nCategory;
        EXPECT_EQ(bRoofLoad, nCategory == 14) << "the roof's dead load of the defaults";
        // The brace is asked for 13 as well as for 14, which shows that the empty heads for 13 are
        // not owed to a dump that did nothing.
        EXPECT_EQ(g_aAsked, (std::vector<std::pair<std::string, int>>{{"brace", nCategory}}));
        g_aAsked.clear();
    }
    EXPECT_EQ(frame.m_traceSettings.m_nUnit, 1);
    m_doc.pGetBraceAr()->RemoveAll();
    app.m_pMainWnd = nullptr;
}

// The time cases tell their places in the project's list, from 1.
TEST_F(KapDocDumpModelTest, TheTimeCaseCategoryNumbersEveryCaseFromOne)
{
    CWinApp app("KapDocDumpModelTest");
    CMainFrame frame;
    app.m_pMainWnd = &frame;
    frame.m_traceSettings.m_nUnit = 1;
    CRTruss loaded;
    auto* pFirst = new CRTimeCase;
    auto* pSecond = new CRTimeCase;
    pSecond->m_aLoaded.Add(&loaded);
    m_doc.pGetTimeCaseAr()->Add(pFirst);
    m_doc.pGetTimeCaseAr()->Add(pSecond);
    rGetTraceBuffer().RemoveAll();
    vSetTraceBuffering(true);
    m_doc.vDumpModel(4, 40);
    vSetTraceBuffering(false);
    std::vector<std::string> aLines;
    for (INT_PTR i = 0; i < rGetTraceBuffer().GetSize(); ++i)
        aLines.push_back((LPCTSTR)rGetTraceBuffer()[i]);
    EXPECT_EQ(aLines, (std::vector<std::string>{"Time case 1: 0 loaded, 0 supporting trusses\n",
                                                "Time case 2: 1 loaded, 0 supporting trusses\n"}));
    EXPECT_EQ(frame.m_traceSettings.m_nUnit, 1);
    // The loaded truss is on the stack and the cases are deleted here, so both arrays let go of
    // their pointers first.
    pSecond->m_aLoaded.RemoveAll();
    m_doc.pGetTimeCaseAr()->RemoveAll();
    delete pFirst;
    delete pSecond;
    app.m_pMainWnd = nullptr;
}

} // namespace

namespace {

// A hip that notes the project's descriptor code whenever its supports are
// asked for, which the descriptor of code 2 does.
class CKvHipProbe : public CRTruss
{
public:
    // Reads the project's code at the moment of the call, which catches values the check sets for
    // a while and then takes back. It hands back no points. m_pProject must be set before anything
    // asks for the supports.
    void vGetEndSupports(CKapDoc*, CGPointArray& aPnts, int) override
    {
        aPnts.RemoveAll();
        m_aCodes.push_back(m_pProject->nGetCommonInt(25));
    }
    CKapDoc* m_pProject = nullptr;
    std::vector<int> m_aCodes;
};

class KapDocPolicyCheckTest : public RuntimeDrivesTest
{
};

// The hip-method check works each descriptor code through on the hips and
// leaves the project's code as it was.
TEST_F(KapDocPolicyCheckTest, TheHipMethodCheckRunsEveryCodeAndLeavesTheProjectAsItWas)
{
    CKapDoc doc;
    vSetForcedDoc(&doc);
    CKvHipProbe hip;
    hip.m_pProject = &doc;
    hip.m_Type = CRTrussType(0, 1);
    hip.m_Pnt[0] = CGPoint(0, 0, 0);
    hip.m_Pnt[1] = CGPoint(6000, 0, 0);
    doc.pGetTrussAr()->Add(&hip);
    // 4 is the value that must be back after the dump. The log is searched for 2, which differs
    // from it, so finding 2 proves that the check changed the code on its way.
    doc.vSetCommonInt(25, 4);
    doc.vDumpModel(2, 28);
    EXPECT_EQ(doc.nGetCommonInt(25), 4);
    EXPECT_NE(std::find(hip.m_aCodes.begin(), hip.m_aCodes.end(), 2), hip.m_aCodes.end())
        << "code 2 asks the hip's supports";
    hip.m_aCodes.clear();
    doc.vDumpModel(2, 30);
    EXPECT_TRUE(hip.m_aCodes.empty()) << "other dumps do not run the check";
    doc.pGetTrussAr()->RemoveAll();
    vSetForcedDoc(nullptr);
}

} // namespace
