// The order in which the plan view runs the document's drawing passes, on
// the screen and for printed output, recorded through the drawing context.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "app/tests/TypedProbeClass.h"
#include "core/RMeasObj.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "designlink/ViewDrawing.h"
#include "drawing/RShowMode.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "runtime/ClassNames.h"
#include "truss/Truss.h"
#include "trussdata/RChord.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"
#include "views/tests/ViewTestSupport.h"

namespace kv_kapviewpassestest
{
using PassLog = std::vector<std::string>;

class CPassTag : public CRObject
{
public:
    CPassTag(PassLog& log, std::string strName) : m_log(log), m_strName(std::move(strName)) {}
    void vDraw(CDC*, CRDrawContext*, int nMode, int nPass) override
    {
        m_log.push_back(m_strName + " " + std::to_string(nMode) + "/" + std::to_string(nPass));
    }
    PassLog& m_log;
    std::string m_strName;
};

class CTrussTag : public CRTruss
{
public:
    CTrussTag(PassLog& log, const char* pszMark, double dLength) : m_log(log)
    {
        m_strMark = pszMark;
        m_Pnt[0] = CGPoint(0, 0);
        m_Pnt[1] = CGPoint(dLength, 0);
    }
    void vDraw(CDC*, CRDrawContext*, int nMode, int nPass) override
    {
        m_log.push_back("truss " + std::to_string(nMode) + "/" + std::to_string(nPass));
    }
    PassLog& m_log;
};

class ViewPasses : public ::testing::Test
{
protected:
    ViewPasses()
    {
        m_pDoc->AddView(&m_view);
        auto add = [this](CObArray* pArray, const char* pszName) { pArray->Add(pTag(pszName)); };
        add(m_pDoc->pGetViewPortAr(), "viewport");
        m_pDoc->pGetBackgroundList()->AddTail(pTag("background"));
        add(m_pDoc->pGetLoadAreaAr3(), "areas 3");
        m_pDoc->pGetDrawingList(0)->AddTail(pTag("under"));
        add(m_pDoc->pGetWallAr(), "wall");
        add(m_pDoc->pGetHelpLineAr(), "help");
        add(m_pDoc->pGetPlaneAr(), "plane");
        add(m_pDoc->pGetSpaceAr(), "space");
        add(m_pDoc->pGetTextAr(), "text");
        add(m_pDoc->pGetRichTextAr(), "rich");
        add(m_pDoc->pGetMLineAr(), "dim");
        add(m_pDoc->pGetBraceAr(), "brace");
        add(m_pDoc->pGetOpeningAr(), "opening");
        add(m_pDoc->pGetCassetteAr(), "cassette");
        add(m_pDoc->pGetGroupmarkAr(), "marks");
        add(m_pDoc->pGetLoadAreaAr2(), "areas 2");
        m_pDoc->pGetDrawingList(1)->AddTail(pTag("over"));
        add(m_pDoc->pGetTimeCaseAr(), "case");
        m_pDoc->m_nCurrentTimeCase = 1;
        add(m_pDoc->pGetDeckingBoundaryAr(), "boundary");
        add(m_pDoc->pGetDeckingComponentAr(), "component");
        add(m_pDoc->pGetJoistSOPAr(), "joist");
        m_pTruss = new CTrussTag(m_log, "T1", 5000.0);
        m_pDoc->pGetTrussAr()->Add(m_pTruss);
        for (int n : {0, 1, 2, 3, 4, 6, 7, 10, 13, 31, 38, 40, 44, 54, 57, 60, 65, 66, 75})
            m_view.showMode.vSetFlag(n, 1);
    }
    ~ViewPasses() override
    {
        // The tags belong to the test; the document goes with its last view.
        for (CRDrawingObList* pList :
             {m_pDoc->pGetDrawingList(0), m_pDoc->pGetDrawingList(1), m_pDoc->pGetBackgroundList()})
            pList->RemoveAll();
        for (CObArray* pArray : std::initializer_list<CObArray*> {
                 m_pDoc->pGetViewPortAr(), m_pDoc->pGetLoadAreaAr3(), m_pDoc->pGetWallAr(), m_pDoc->pGetHelpLineAr(),
                 m_pDoc->pGetPlaneAr(), m_pDoc->pGetSpaceAr(), m_pDoc->pGetTextAr(), m_pDoc->pGetRichTextAr(),
                 m_pDoc->pGetMLineAr(), m_pDoc->pGetBraceAr(), m_pDoc->pGetOpeningAr(), m_pDoc->pGetCassetteAr(),
                 m_pDoc->pGetGroupmarkAr(), m_pDoc->pGetLoadAreaAr2(), m_pDoc->pGetTimeCaseAr(),
                 m_pDoc->pGetDeckingBoundaryAr(), m_pDoc->pGetDeckingComponentAr(), m_pDoc->pGetJoistSOPAr(),
                 m_pDoc->pGetTrussAr()})
            pArray->RemoveAll();
        m_pDoc->pGetSelection()->RemoveAll();
        m_pDoc->RemoveView(&m_view);
        for (CRObject* p : m_aTags)
            delete p;
        delete m_pTruss;
    }
    CPassTag* pTag(const char* pszName)
    {
        auto* pTag = new CPassTag(m_log, pszName);
        m_aTags.push_back(pTag);
        return pTag;
    }
    void vDrawScreen()
    {
        m_log.clear();
        CRDrawContext context(new CRDC(nullptr), &m_view, CRDrawContext::OUTPUT_SCREEN);
        m_view.vDrawLayerPasses(nullptr, &context, RECT {0, 0, 100, -100});
    }
    PassLog m_log;
    std::vector<CRObject*> m_aTags;
    CTrussTag* m_pTruss = nullptr;
    CKapDoc* m_pDoc = new CKapDoc;
    CKapView m_view;
};

TEST_F(ViewPasses, ScreenOrderLaysTheModelBetweenWhatIsUnderAndOverIt)
{
    vDrawScreen();
    const PassLog expected = {
        "viewport 0/0", "background 100/0", "areas 3 0/0", "under 0/0",  "wall 0/1",     "wall 0/2",
        "truss 0/1",    "truss 0/8",        "help 0/1",    "wall 0/3",   "wall 0/4",     "plane 0/0",
        "space 0/2",    "truss 0/2",        "truss 0/9",   "text 0/0",   "rich 0/0",     "dim 0/0",
        "truss 0/5",    "truss 0/3",        "truss 0/4",   "truss 0/7",  "brace 0/0",    "truss 0/10",
        "opening 0/0",  "cassette 0/0",     "marks 0/0",   "areas 2 0/0", "over 0/0",    "case 0/0",
        "boundary 0/0", "component 0/0",    "joist 0/0",
    };
    EXPECT_EQ(m_log, expected);
}

TEST_F(ViewPasses, ScreenStepsWithTheirOwnSwitchesStayOutWhenTheSwitchIsOff)
{
    for (int n : {1, 2, 3, 31, 44, 54})
        m_view.showMode.vSetFlag(n, 0);
    m_view.showMode.vSetFlag(73, 0);
    vDrawScreen();
    for (const char* psz : {"background 100/0", "under 0/0", "over 0/0", "wall 0/1", "wall 0/2", "wall 0/3",
                            "truss 0/5"})
        EXPECT_EQ(std::count(m_log.begin(), m_log.end(), psz), 0) << psz;
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "wall 0/4"), 1);
}

// Kind 5 is about designs that stand out of their outline: the fixture's
// truss of 5000 has no design at all, so its length alone switches nothing.
TEST_F(ViewPasses, ATrussWhoseDesignStandsOutFurtherThanTheLimitSwitchesOnDrawKind5)
{
    auto* pOut = new CTrussTag(m_log, "T2", 6000.0);
    pOut->m_dWidth = 45;
    pOut->m_nPlies = 1;
    for (const char* pszLine : {"45,4,0,0,3000,1500,3000,1400,0,-100,0,1", "45,4,3000,1500,6000,0,6000,-100,3000,1400,0,2",
                                "45,4,0,-100,6000,-100,6000,-250,0,-250,0,4", "45,4,-300,0,100,0,100,-100,-300,-100,0,4"})
    {
        auto* pChord = new CRChord;
        pChord->m_strDesignLine = pszLine;
        ASSERT_TRUE(pChord->bParseLine(0));
        pOut->m_aChords.Add(pChord);
    }
    struct Case
    {
        const char* pszName;
        bool bWithOutstandingDesign;
        short nLimit;
        bool bOn;
    };
    const Case aCases[] = {
        {"a long truss without a design beyond its outline", false, 100, false},
        {"a design 300 out, limit 100", true, 100, true},
        {"a design 300 out, limit 250", true, 250, true},
        {"a design 300 out, limit 400", true, 400, false},
        {"no limit", true, 0, false},
        {"a negative limit", true, -5, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        if (c.bWithOutstandingDesign && m_pDoc->pGetTrussAr()->GetSize() == 1)
            m_pDoc->pGetTrussAr()->Add(pOut);
        m_view.showMode.vSetFlag(31, 0);
        m_view.showMode.vSetFlag(73, c.nLimit);
        vDrawScreen();
        EXPECT_EQ(m_view.showMode.uGetFlag(31) != 0, c.bOn);
        EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "truss 0/5") > 0, c.bOn);
    }
    m_pDoc->pGetTrussAr()->RemoveAt(1);
    delete pOut;
}

TEST_F(ViewPasses, OutputOrderForPrintAndForPartOfTheView)
{
    CRSelAr* pSelection = m_pDoc->pGetSelection();
    pSelection->Add(m_aTags.front());
    for (int nArg : {2, 10})
    {
        SCOPED_TRACE(nArg);
        m_log.clear();
        CRDrawContext context(new CRDC(nullptr), &m_view, CRDrawContext::OUTPUT_PRINTER);
        m_view.vDrawForOutput(nullptr, &context, nArg);
        PassLog expected = {"areas 3 2/0", "under 2/0", "wall 2/1",  "wall 2/2",   "wall 2/3",  "truss 2/1",
                            "truss 2/2",   "truss 2/8", "truss 2/9", "plane 2/1",  "plane 2/2", "text 2/0",
                            "rich 2/0",    "brace 2/0", "opening 2/0", "plane 2/3", "dim 2/0",  "cassette 2/0",
                            "truss 2/3",   "truss 2/4"};
        if (nArg == 10)
            expected.push_back("truss 2/7");
        for (const char* psz : {"marks 2/0", "areas 2 2/0", "over 2/0"})
            expected.push_back(psz);
        if (nArg == 10)
            expected.push_back("case 2/0");
        expected.push_back("boundary 2/0");
        expected.push_back("component 2/0");
        EXPECT_EQ(m_log, expected);
        ASSERT_EQ(pSelection->GetSize(), 1);
    }
}
// A measured object whose size test answers as told.
class CMeasTag : public CRMeasObj
{
public:
    explicit CMeasTag(bool bSize) : m_bSize(bSize) {}
    bool bHasSize() override { return m_bSize; }
    bool m_bSize;
};

// A drawing object that answers a model type number.
class CTypedTag : public CRObject
{
public:
    explicit CTypedTag(WORD nType) : m_type(nType) {}
    CRuntimeClass* GetRuntimeClass() const override { return const_cast<CRuntimeClass*>(&m_type.m_class); }
    CTypedProbeClass m_type;
};

class AddObject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        AfxGetApp()->m_pMainWnd = m_pMain;
        m_pDoc = new CKapDoc;
        ASSERT_NE(pOpenChildView(m_pMain, m_pDoc, RUNTIME_CLASS(CKapView)), nullptr);
    }
    void TearDown() override
    {
        for (CRDrawingObList* pList : {m_pDoc->pGetDrawingList(0), m_pDoc->pGetDrawingList(1)})
            pList->RemoveAll();
        m_pDoc->pGetInvalidObjects()->RemoveAll();
        for (CObArray* pArray : std::initializer_list<CObArray*> {
                 &m_pDoc->pGetProjectData()->m_aModuleLines, &m_pDoc->pGetProjectData()->m_a3DDrawingObjects,
                 m_pDoc->pGet3DObjectAr()})
            pArray->RemoveAll();
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
        for (CRObject* p : m_aObjects)
            delete p;
    }
    template <class T> T* pKeep(T* p)
    {
        m_aObjects.push_back(p);
        return p;
    }
    CMainFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;
    std::vector<CRObject*> m_aObjects;
};

TEST_F(AddObject, ListTypeChoosesTheDrawingListAndTheModelFilesTheType)
{
    CRDrawingObList& lstUnder = *m_pDoc->pGetDrawingList(0);
    CRDrawingObList& lstOver = *m_pDoc->pGetDrawingList(1);
    struct Case
    {
        int nListKind;
        int nUnder, nOver;
    };
    for (const Case& c : {Case {0, 1, 0}, Case {1, 0, 1}, Case {2, 0, 1}, Case {3, 0, 0}, Case {-1, 0, 0}})
    {
        const INT_PTR nUnderBefore = lstUnder.GetCount(), nOverBefore = lstOver.GetCount();
        m_pDoc->vAddObject(pKeep(new CMeasTag(false)), c.nListKind);
        EXPECT_EQ(lstUnder.GetCount() - nUnderBefore, c.nUnder) << c.nListKind;
        EXPECT_EQ(lstOver.GetCount() - nOverBefore, c.nOver) << c.nListKind;
    }
    EXPECT_EQ(m_pDoc->pGetInvalidObjects()->GetSize(), 0);
    CMeasTag* pSized = pKeep(new CMeasTag(true));
    m_pDoc->vAddObject(pSized, 0);
    EXPECT_EQ(iFindInArray(*m_pDoc->pGetInvalidObjects(), pSized), 0);
    m_pDoc->vAddObject(nullptr, 0);
    EXPECT_EQ(lstUnder.GetCount(), 2);
    // Kinds with a list of their own in the model are filed there too,
    // whatever the list type.
    CTypedTag* pModuleLine = pKeep(new CTypedTag(15));
    m_pDoc->vAddObject(pModuleLine, 5);
    EXPECT_EQ(iFindInArray(m_pDoc->pGetProjectData()->m_aModuleLines, pModuleLine), 0);
    EXPECT_EQ(lstUnder.GetCount(), 2);
}

TEST_F(AddObject, WithoutAPlanViewNothingIsAdded)
{
    CKapDoc doc;
    AfxGetApp()->m_pMainWnd = nullptr;
    CMeasTag* pObject = pKeep(new CMeasTag(true));
    doc.vAddObject(pObject, 0);
    EXPECT_TRUE(doc.pGetDrawingList(0)->IsEmpty());
    EXPECT_EQ(doc.pGetInvalidObjects()->GetSize(), 0);
    AfxGetApp()->m_pMainWnd = m_pMain;
}
TEST(LastPoint, TheCrossIsDrawnInXorAndOnlyToTheScreen)
{
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&mem, 40, 40));
    CBitmap* pOldBitmap = mem.SelectObject(&bmp);
    mem.FillSolidRect(0, 0, 40, 40, RGB(255, 255, 255));
    auto nInked = [&mem] {
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                n += mem.GetPixel(x, y) != RGB(255, 255, 255);
        return n;
    };
    CKapView view;
    view.lastPoint.m_pt = view.ptToWorld(POINT {20, 20});
    view.lastPoint.vDraw(&mem, &view);
    const int nCross = nInked();
    // Two diagonals of about 8 pixels each.
    EXPECT_GE(nCross, 12);
    EXPECT_LE(nCross, 18);
    view.lastPoint.vDraw(&mem, &view);
    EXPECT_EQ(nInked(), 0);
    view.bScreenOutput = 0;
    view.lastPoint.vDraw(&mem, &view);
    EXPECT_EQ(nInked(), 0);
    mem.SelectObject(pOldBitmap);
}
TEST_F(ViewPasses, NothingIsDrawnWhileADesignRunHoldsThePlan)
{
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    m_view.bCache2D = 0;
    m_log.clear();
    const bool bWas = bSetViewDrawing(false);
    m_view.OnDraw(&mem);
    EXPECT_TRUE(m_log.empty()) << "no object is asked to draw";
    bSetViewDrawing(true);
    m_view.OnDraw(&mem);
    EXPECT_FALSE(m_log.empty()) << "the run over, the plan draws again";
    bSetViewDrawing(bWas);
}
TEST_F(ViewPasses, APaintAfterAFullPassReplaysTheRecordingUntilTheCachesAreReset)
{
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    m_view.bCache2D = 1;
    m_log.clear();
    m_view.OnDraw(&mem);
    EXPECT_FALSE(m_log.empty());
    EXPECT_EQ(m_view.abCacheDirty[0], 0) << "nothing selected: the recording stays valid";

    m_log.clear();
    m_view.OnDraw(&mem);
    EXPECT_TRUE(m_log.empty()) << "the objects are not asked again";

    m_view.vResetCaches();
    m_view.OnDraw(&mem);
    EXPECT_FALSE(m_log.empty());

    // With something selected every pass draws afresh.
    m_pDoc->pGetSelection()->Add(m_aTags.front());
    m_view.vResetCaches();
    m_view.OnDraw(&mem);
    EXPECT_EQ(m_view.abCacheDirty[0], 1);
    m_log.clear();
    m_view.OnDraw(&mem);
    EXPECT_FALSE(m_log.empty());
    m_pDoc->pGetSelection()->RemoveAll();

    // Without the program's recording flag nothing is replayed.
    m_view.bCache2D = 0;
    m_view.vResetCaches();
    m_view.OnDraw(&mem);
    m_log.clear();
    m_view.OnDraw(&mem);
    EXPECT_FALSE(m_log.empty());
}

} // namespace kv_kapviewpassestest
