// The document's drawing passes: what each pass draws, with which output and
// draw kind, in which order, and what it leaves out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/KapDoc.h"
#include "app/tests/TypedProbeClass.h"
#include "app/KapDocDraw.h"
#include "app/RProjectData.h"
#include "bracing/BracingTables.h"
#include "loads/RMetalWork.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "dialogs/SeException.h"
#include "drawing/RShowMode.h"
#include "project/RLayers.h"
#include "roof/RRoofPlane.h"
#include "runtime/ClassNames.h"
#include "truss/Truss.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"

namespace kv_kapdocdrawtest
{
using DrawLog = std::vector<std::string>;


// Notes each draw as "name output/kind" and the context's output kind.
class CPassProbe : public CRObject
{
public:
    // Type 0 leaves the probe with the runtime class of CRObject. Another number makes it report
    // the class built by m_type, which lets a test pose as the object kinds a pass tells apart.
    CPassProbe(DrawLog& log, std::string strName, WORD nType = 0)
        : m_log(log), m_strName(std::move(strName)), m_type(nType), m_bTyped(nType != 0)
    {
    }
    // The method is const, so m_type is const here and needs the cast to fit the return type. The
    // returned class lies inside the probe and is valid only as long as the probe lives.
    CRuntimeClass* GetRuntimeClass() const override
    {
        return m_bTyped ? const_cast<CRuntimeClass*>(&m_type.m_class) : CRObject::GetRuntimeClass();
    }
    void vDraw(CDC*, CRDrawContext* pContext, int nMode, int nPass) override
    {
        m_log.push_back(m_strName + " " + std::to_string(nMode) + "/" + std::to_string(nPass));
        // The context's state has to be copied during the draw. Passes put it back when they
        // finish, so a look at the context afterwards shows the restored values.
        m_nContextKind = pContext->nGetOutputKind();
        m_bTextPass = pContext->bInTextPass();
        m_bCollectsSnap = pContext->bCollectsSnap();
        // The throw comes after the log entry, so a failing draw still shows up in the order of
        // draws.
        if (m_bThrowRect)
            throw TextDrawingException(1, m_rcThrow);
    }
    // Held by reference, so probes that share a log record their draws in one common order.
    DrawLog& m_log;
    std::string m_strName;
    CTypedProbeClass m_type;
    bool m_bTyped;
    // Stays -1 until the first draw, so an undrawn probe cannot pass for one drawn with output
    // kind 0.
    int m_nContextKind = -1;
    bool m_bTextPass = false;
    bool m_bCollectsSnap = false;
    bool m_bThrowRect = false;
    RECT m_rcThrow {};
};

class CTrussProbe : public CRTruss
{
public:
    // The level goes into the z of the first point, which is where the sorting test expects the
    // document to read it.
    CTrussProbe(DrawLog& log, std::string strName, int nFamily, int nVariant, double dZ = 0.0)
        : m_log(log), m_strName(std::move(strName))
    {
        m_Type.m_nFamily = (short)nFamily;
        m_Type.m_nVariant = (short)nVariant;
        m_Pnt[0].z = dZ;
    }
    // Replaces the truss's own drawing, so a test sees which trusses a pass picks and in which
    // order without needing a designed truss.
    void vDraw(CDC*, CRDrawContext*, int nMode, int nPass) override
    {
        m_log.push_back(m_strName + " " + std::to_string(nMode) + "/" + std::to_string(nPass));
    }
    DrawLog& m_log;
    std::string m_strName;
};

// Records the device lines the passes draw themselves.
class CLineRecorder : public CRDC
{
public:
    CLineRecorder() : CRDC(nullptr) {}
    CPoint MoveTo(int x, int y) override
    {
        m_ptAt = {x, y};
        return CPoint(x, y);
    }
    // A line is stored as a RECT with its start in left and top and its end in right and bottom.
    // The values are not put in order, so a line drawn from right to left has left greater than
    // right.
    int LineTo(int x, int y) override
    {
        aLines.push_back({m_ptAt.x, m_ptAt.y, x, y});
        m_ptAt = {x, y};
        return 1;
    }
    std::vector<RECT> aLines;

private:
    POINT m_ptAt {0, 0};
};

struct DrawPassTest : public ::testing::Test
{
    // This body runs before the members are destroyed, so the document finds its lists empty and
    // does not delete the probes as well. A test that puts a probe into a list or array not named
    // here must take it out itself, or it would be deleted twice.
    ~DrawPassTest() override
    {
        // The probes belong to the test, not to the document.
        for (CRDrawingObList* pList : {doc.pGetDrawingList(0), doc.pGetDrawingList(1), doc.pGetBackgroundList()})
            pList->RemoveAll();
        for (CObArray* pArray : std::initializer_list<CObArray*> {
                 doc.pGetMLineAr(), doc.pGetOpeningAr(), doc.pGetCassetteAr(), doc.pGetLoadAreaAr3(),
                 doc.pGetLoadAreaAr2(), doc.pGetDeckingBoundaryAr(), doc.pGetDeckingComponentAr(),
                 doc.pGetJoistSOPAr(), doc.pGetTextAr(), doc.pGetBraceAr(), doc.pGetRichTextAr(), doc.pGetHelpLineAr(),
                 doc.pGetSpaceAr(), doc.pGetHelpCircleAr(), doc.pGetPlaneAr(), doc.pGetRoofPlaneAr(),
                 doc.pGetTrussAr(), doc.pGetGroupmarkAr(), doc.pGetTimeCaseAr(), doc.pGetViewPortAr(),
                 doc.pGetBackgroundMLineAr(), doc.pGetWallAr()})
            pArray->RemoveAll();
        if (doc.pGetSelection() != nullptr)
            doc.pGetSelection()->RemoveAll();
        // Deleting comes after the emptying above, so at no time does the document hold a pointer
        // to a deleted probe.
        for (CRObject* p : m_aOwned)
            delete p;
        // The plywood test is registered through a free function and would otherwise stay in force
        // for the tests that follow.
        vSetPlywoodBraceTest(nullptr);
    }
    CPassProbe* pProbe(const char* pszName, WORD nType = 0)
    {
        auto* p = new CPassProbe(log, pszName, nType);
        m_aOwned.push_back(p);
        return p;
    }
    CTrussProbe* pTruss(const char* pszName, int nFamily, int nVariant, double dZ = 0.0)
    {
        auto* p = new CTrussProbe(log, pszName, nFamily, nVariant, dZ);
        m_aOwned.push_back(p);
        return p;
    }
    // Flags are only switched on here. The others keep the defaults of a new view, so a test that
    // needs a flag off must clear it itself.
    void vShow(std::initializer_list<int> flags)
    {
        for (int n : flags)
            view.showMode.vSetFlag(n, 1);
    }
    CKapDoc doc;
    CKapView view;
    DrawLog log;
    std::vector<CRObject*> m_aOwned;
};

TEST_F(DrawPassTest, EachPassDrawsOnlyWhileItsDisplayFlagIsSet)
{
    // Each row pairs a flag with the array it governs and the pass that draws that array. Pointers
    // to members let one loop body serve all rows; flag 60 appears twice because it governs both
    // load area arrays.
    struct Case
    {
        const char* pszName;
        int nFlag;
        CRObAr* (CKapDoc::*pfnArray)();
        void (CKapDoc::*pfnPass)(CDC*, CRDrawContext*, int, int);
    };
    const Case aCases[] = {
        {"dimension lines", 4, &CKapDoc::pGetMLineAr, &CKapDoc::vDrawDimensionLines},
        {"openings", 40, &CKapDoc::pGetOpeningAr, &CKapDoc::vDrawOpenings},
        {"cassettes", 57, &CKapDoc::pGetCassetteAr, &CKapDoc::vDrawCassettes},
        {"load areas 3", 60, &CKapDoc::pGetLoadAreaAr3, &CKapDoc::vDrawLoadAreaList3},
        {"load areas 2", 60, &CKapDoc::pGetLoadAreaAr2, &CKapDoc::vDrawLoadAreaList2},
        {"decking boundaries", 65, &CKapDoc::pGetDeckingBoundaryAr, &CKapDoc::vDrawDeckingBoundaries},
        {"decking components", 66, &CKapDoc::pGetDeckingComponentAr, &CKapDoc::vDrawDeckingComponents},
        {"joist set-out points", 75, &CKapDoc::pGetJoistSOPAr, &CKapDoc::vDrawJoistSOPs},
        {"texts", 13, &CKapDoc::pGetTextAr, &CKapDoc::vDrawTexts},
        {"braces", 38, &CKapDoc::pGetBraceAr, &CKapDoc::vDrawBraces},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Document, view and log are new for each row, so no flag carries over. The probe is a
        // local here, which is why the array is emptied at the end of the row: the document
        // deletes what it still holds when it goes.
        CKapDoc caseDoc;
        CKapView caseView;
        DrawLog caseLog;
        CPassProbe probe(caseLog, "x");
        (caseDoc.*c.pfnArray)()->Add(&probe);
        // The flag is cleared explicitly, so the result does not depend on the default of a new
        // view.
        caseView.showMode.vSetFlag(c.nFlag, 0);
        {
            CRDrawContext context(new CLineRecorder, &caseView, 0);
            (caseDoc.*c.pfnPass)(nullptr, &context, 0, 3);
        }
        EXPECT_TRUE(caseLog.empty());
        caseView.showMode.vSetFlag(c.nFlag, 1);
        {
            CRDrawContext context(new CLineRecorder, &caseView, 0);
            (caseDoc.*c.pfnPass)(nullptr, &context, 9, 3);
        }
        // The pass was called with output 9 while the context was made with 0, so the 9 in the log
        // shows that the argument is what reaches the object.
        EXPECT_EQ(caseLog, DrawLog({"x 9/3"}));
        (caseDoc.*c.pfnArray)()->RemoveAll();
    }
}

TEST_F(DrawPassTest, SuppressedObjectsAreSkippedExceptByTheBackgroundTimeCaseAndJoistPasses)
{
    // The display flags these passes test are on, so an object missing from the log is missing
    // because it is suppressed.
    vShow({0, 4, 13, 40, 44, 60, 75});
    CPassProbe* pLine = pProbe("line");
    CPassProbe* pBackground = pProbe("background");
    CPassProbe* pJoist = pProbe("joist");
    CPassProbe* pCase = pProbe("case");
    CPassProbe* pDim = pProbe("dim");
    CPassProbe* pOpening = pProbe("opening");
    for (CPassProbe* p : {pLine, pBackground, pJoist, pCase, pDim, pOpening})
        p->m_bDrawSuppressed = 1;
    doc.pGetDrawingList(0)->AddTail(pLine);
    doc.pGetBackgroundList()->AddTail(pBackground);
    doc.pGetJoistSOPAr()->Add(pJoist);
    doc.pGetTimeCaseAr()->Add(pCase);
    doc.m_nCurrentTimeCase = 1;
    doc.pGetMLineAr()->Add(pDim);
    doc.pGetOpeningAr()->Add(pOpening);
    CRDrawContext context(new CLineRecorder, &view, 0);
    doc.vDrawDrawingLists(nullptr, &context, 0, 0);
    doc.vDrawDimensionLines(nullptr, &context, 0, 0);
    doc.vDrawOpenings(nullptr, &context, 0, 0);
    doc.vDrawBackground(nullptr, &context, 0, 0);
    doc.vDrawTimeCase(nullptr, &context, 0, 0);
    doc.vDrawJoistSOPs(nullptr, &context, 0, 0);
    // The order is that of the calls above, and the background entry shows 100 because that pass
    // raises output 0 by 100.
    EXPECT_EQ(log, DrawLog({"background 100/0", "case 0/0", "joist 0/0"}));
}

TEST_F(DrawPassTest, BackgroundRaisesTheOutputKindBy100ForItsLengthOnly)
{
    CPassProbe* pObject = pProbe("object");
    CPassProbe* pDim = pProbe("dim");
    doc.pGetBackgroundList()->AddTail(pObject);
    doc.pGetBackgroundMLineAr()->Add(pDim);
    CRDrawContext context(new CLineRecorder, &view, 4);
    doc.vDrawBackground(nullptr, &context, 4, 2);
    EXPECT_EQ(log, DrawLog({"object 104/2", "dim 104/2"}));
    // The raise reaches the context as well as the argument: 4 becomes 104 during the draw and is
    // 4 again afterwards, while draw kind 2 passes through unchanged.
    EXPECT_EQ(pObject->m_nContextKind, 104);
    EXPECT_EQ(context.nGetOutputKind(), 4);
}

TEST_F(DrawPassTest, DrawingListsTestModuleLine3DObjectAndDrawingObjectFlagsPerObject)
{
    // Type 15 answers to flag 50 and type 88 to flag 62. The two probes without a type answer to
    // flag 44.
    CPassProbe* pModule = pProbe("module", 15);
    CPassProbe* p3D = pProbe("3d", 88);
    CPassProbe* pPlain = pProbe("plain");
    CPassProbe* pTop = pProbe("top");
    doc.pGetDrawingList(0)->AddTail(pModule);
    // An empty entry must be stepped over. The cast picks the AddTail overload that takes an
    // object, since a bare nullptr would fit the one that takes a list too.
    doc.pGetDrawingList(0)->AddTail(static_cast<CRObject*>(nullptr));
    doc.pGetDrawingList(0)->AddTail(p3D);
    doc.pGetDrawingList(0)->AddTail(pPlain);
    doc.pGetDrawingList(1)->AddTail(pTop);
    struct Case
    {
        std::vector<int> aFlags;
        DrawLog expected;
    };
    const Case aCases[] = {
        {{}, {}},
        {{50}, {"module 0/0"}},
        {{62}, {"3d 0/0"}},
        {{44}, {"plain 0/0", "top 0/0"}},
        {{44, 50, 62}, {"module 0/0", "3d 0/0", "plain 0/0", "top 0/0"}},
    };
    for (const Case& c : aCases)
    {
        // The show mode is reset and the three flags are cleared, so a row sees just the flags it
        // lists.
        view.showMode = CRShowMode();
        for (int n : {44, 50, 62})
            view.showMode.vSetFlag(n, 0);
        for (int n : c.aFlags)
            view.showMode.vSetFlag(n, 1);
        log.clear();
        CRDrawContext context(new CLineRecorder, &view, 0);
        doc.vDrawDrawingLists(nullptr, &context, 0, 0);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(DrawPassTest, ConstructionLinePassesByDrawKind)
{
    vShow({0});
    doc.pGetHelpLineAr()->Add(pProbe("line"));
    doc.pGetSpaceAr()->Add(pProbe("space"));
    doc.pGetHelpCircleAr()->Add(pProbe("circle"));
    // Kind 0 draws all three arrays, kind 1 leaves out the spaces and kind 2 draws the spaces
    // alone. Drawing kinds 1 and 2 in turn thus covers the same objects as kind 0, but with the
    // spaces after the circles.
    const std::pair<int, DrawLog> aCases[] = {
        {0, {"line 0/0", "space 0/0", "circle 0/0"}},
        {1, {"line 0/1", "circle 0/1"}},
        {2, {"space 0/2"}},
        {3, {}},
    };
    for (const auto& [nKind, expected] : aCases)
    {
        log.clear();
        CRDrawContext context(new CLineRecorder, &view, 0);
        doc.vDrawConstructionLines(nullptr, &context, 0, nKind);
        EXPECT_EQ(log, expected) << "kind " << nKind;
    }
    // Kind 0 draws the most, so an empty log here shows that flag 0 switches off the whole pass.
    view.showMode.vSetFlag(0, 0);
    log.clear();
    CRDrawContext context(new CLineRecorder, &view, 0);
    doc.vDrawConstructionLines(nullptr, &context, 0, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(DrawPassTest, PlanesNeedFlag7Or12WhileRoofPlanesAlwaysDraw)
{
    doc.pGetPlaneAr()->Add(pProbe("plane"));
    doc.pGetRoofPlaneAr()->Add(pProbe("roof"));
    // The value -1 stands for neither flag set. Either flag alone is enough for the plane, which
    // is drawn before the roof plane.
    for (const auto& [nFlag, expected] : std::vector<std::pair<int, DrawLog>> {
             {-1, {"roof 0/0"}}, {7, {"plane 0/0", "roof 0/0"}}, {12, {"plane 0/0", "roof 0/0"}}})
    {
        view.showMode.vSetFlag(7, 0);
        view.showMode.vSetFlag(12, 0);
        if (nFlag >= 0)
            view.showMode.vSetFlag(nFlag, 1);
        log.clear();
        CRDrawContext context(new CLineRecorder, &view, 0);
        doc.vDrawPlanes(nullptr, &context, 0, 0);
        EXPECT_EQ(log, expected);
    }
    doc.pGetRoofPlaneAr()->RemoveAll();
}

TEST_F(DrawPassTest, PlywoodBracesAndOtherBracesSplitByTheRegisteredTest)
{
    vShow({38});
    CPassProbe* pPlywood = pProbe("plywood");
    doc.pGetBraceAr()->Add(pProbe("steel"));
    doc.pGetBraceAr()->Add(pPlywood);
    // The lambda captures nothing, so it can serve as a plain function pointer, and it reads the
    // wanted brace from this static instead.
    static CRObject* s_pPlywood = nullptr;
    s_pPlywood = pPlywood;
    vSetPlywoodBraceTest([](CRObject* p) { return p == s_pPlywood; });
    CRDrawContext context(new CLineRecorder, &view, 0);
    doc.vDrawPlywoodBraces(nullptr, &context, 0, 0);
    doc.vDrawBraces(nullptr, &context, 0, 0);
    // The steel brace was added first but is logged second, because the plywood pass is called
    // first. Each brace appears once, so the two passes share out the array without overlap.
    EXPECT_EQ(log, DrawLog({"plywood 0/0", "steel 0/0"}));
}

TEST_F(DrawPassTest, TrussesSortByLevelOnlyWithMetalWebJoistsAndFamily0Subtype4GoLast)
{
    vShow({6});
    struct Case
    {
        const char* pszName;
        std::vector<std::tuple<const char*, int, int, double>> aTrusses;
        DrawLog expected;
    };
    // Two high trusses keep their array order, 300 before 100, until a truss of family 8 is
    // present; then the levels run 100, 200, 300. In the last row family 0 with variant 4 moves to
    // the end, while family 5 with variant 4 keeps its place, so both numbers have to match.
    const Case aCases[] = {
        {"array order without a metal-web joist",
         {{"high", 0, 0, 300.0}, {"low", 0, 0, 100.0}},
         {"high 0/1", "low 0/1"}},
        {"ascending level with one",
         {{"high", 0, 0, 300.0}, {"joist", 8, 0, 200.0}, {"low", 0, 0, 100.0}},
         {"low 0/1", "joist 0/1", "high 0/1"}},
        {"subtype 4 of family 0 last",
         {{"last", 0, 4, 0.0}, {"a", 0, 1, 0.0}, {"b", 5, 4, 0.0}},
         {"a 0/1", "b 0/1", "last 0/1"}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // This drops the pointers without deleting the trusses, which stay in m_aOwned until the
        // fixture goes.
        doc.pGetTrussAr()->RemoveAll();
        for (const auto& [pszName, nFamily, nVariant, dZ] : c.aTrusses)
            doc.pGetTrussAr()->Add(pTruss(pszName, nFamily, nVariant, dZ));
        // The null entry must survive both the sorting and the drawing.
        doc.pGetTrussAr()->Add(nullptr);
        log.clear();
        CRDrawContext context(new CLineRecorder, &view, 0);
        doc.vDrawTrusses(nullptr, &context, 0, 1);
        EXPECT_EQ(log, c.expected);
    }
    doc.pGetTrussAr()->RemoveAll();
}

TEST_F(DrawPassTest, TrussPassesDrawNothingWithoutTrussWallPanelOrStudFlags)
{
    CTrussProbe* pShown = pTruss("shown", 0, 0);
    CTrussProbe* pSelected = pTruss("selected", 0, 0);
    pSelected->m_bDrawSuppressed = 1;
    doc.pGetTrussAr()->Add(pShown);
    doc.pGetTrussAr()->Add(pSelected);
    // Any one of the flags 6, 55 and 56 is enough to draw the truss. The suppressed truss appears
    // in no row.
    for (const auto& [nFlag, expected] :
         std::vector<std::pair<int, DrawLog>> {{-1, {}}, {6, {"shown 0/2"}}, {55, {"shown 0/2"}}, {56, {"shown 0/2"}}})
    {
        for (int n : {6, 55, 56})
            view.showMode.vSetFlag(n, 0);
        if (nFlag >= 0)
            view.showMode.vSetFlag(nFlag, 1);
        log.clear();
        CRDrawContext context(new CLineRecorder, &view, 0);
        doc.vDrawTrusses(nullptr, &context, 0, 2);
        EXPECT_EQ(log, expected) << "flag " << nFlag;
    }
    doc.pGetTrussAr()->RemoveAll();
}

namespace metalwork
{
// Global because the items are made inside a plain reader function, which is handed nothing that
// leads back to the test.
std::vector<CRTruss*> g_aDrawn;
// An item of an always-shown kind that records the truss it is drawn for.
class CProbeItem : public CRMetalWork
{
public:
    CProbeItem() { m_nId = 2001; }
    void vDrawPlain(CDC*, CRDrawContext*, CRTruss* pTruss, const CRMetalWorkAr&) override
    {
        g_aDrawn.push_back(pTruss);
    }
};
// The name is ignored, so each call adds one probe item whatever design is being read.
void vReadProbe(const CString&, CRMetalWorkAr& aItems) { aItems.Add(new CProbeItem); }
} // namespace metalwork

TEST_F(DrawPassTest, MetalWorkOnlyForDesignedTrussesOnVisibleLayersAndNeverByTheTrusses)
{
    doc.pGetProjectData()->m_pMetalWorkTable = new CRZqiData<CRMetalWork>;
    CStringArray asNames;
    asNames.Add("T1");
    doc.pGetProjectData()->m_pMetalWorkTable->vFill(doc, asNames, &metalwork::vReadProbe);
    CRLayers layers;
    layers.vSetLayer(1, "Hidden", false, false);
    CTrussProbe* pDesigned = pTruss("designed", 0, 0);
    CTrussProbe* pNeedsDesign = pTruss("needs design", 0, 0);
    CTrussProbe* pFailed = pTruss("failed checks", 0, 0);
    CTrussProbe* pHidden = pTruss("hidden layer", 0, 0);
    // The truss names tell what the states mean here: 2 is designed, 1 needs design and 3 failed
    // its checks. States 2 and 3 get metal work and state 1 does not.
    pDesigned->m_nDesignState = 2;
    pNeedsDesign->m_nDesignState = 1;
    pFailed->m_nDesignState = 3;
    // A suppressed truss still has its metal work drawn, unlike the truss itself in the other
    // truss passes.
    pFailed->m_bDrawSuppressed = 1;
    pHidden->m_nDesignState = 2;
    pHidden->m_nLayer = 1;
    for (CRTruss* p : {pDesigned, pNeedsDesign, pFailed, pHidden})
    {
        // The table was filled under T1, and this shared design name is what leads from a truss to
        // its items.
        p->m_strDesignName = "T1";
        doc.pGetTrussAr()->Add(p);
    }
    struct Case
    {
        std::vector<int> aFlags;
        std::vector<CRTruss*> expected;
    };
    // Flags 6 and 32 are needed together. Adding 26 brings in the truss on the hidden layer, and
    // the one that needs design is missing from every row.
    const Case aCases[] = {
        {{6}, {}},
        {{32}, {}},
        {{6, 32}, {pDesigned, pFailed}},
        {{6, 32, 26}, {pDesigned, pFailed, pHidden}},
    };
    for (const Case& c : aCases)
    {
        CRShowMode showMode;
        for (int n : {6, 26, 32, 55, 56})
            showMode.vSetFlag(n, 0);
        for (int n : c.aFlags)
            showMode.vSetFlag(n, 1);
        metalwork::g_aDrawn.clear();
        log.clear();
        // The setup supplies its own show mode and layers. The flags are set on that show mode and
        // not on the view's, so the rows also show that the pass asks the setup.
        CRDrawSetup setup(&showMode, &layers, 0);
        CRDrawContext context(nullptr, &view, 0, false, &setup);
        doc.vDrawTrusses(nullptr, &context, 0, 6);
        EXPECT_EQ(metalwork::g_aDrawn, c.expected);
        // With draw kind 6 the pass draws metal work in place of the trusses, so no truss may log
        // a draw.
        EXPECT_TRUE(log.empty());
    }
    doc.pGetTrussAr()->RemoveAll();
}

TEST_F(DrawPassTest, TimeCaseOnlyForACurrentCaseAndWithoutSnapping)
{
    CPassProbe* pFirst = pProbe("first");
    doc.pGetTimeCaseAr()->Add(pFirst);
    doc.pGetTimeCaseAr()->Add(pProbe("second"));
    // The current case counts from 1: with two cases in the array, 1 draws the first and 2 the
    // second. The values 0, 3 and -1 name no case and draw nothing.
    for (const auto& [nCurrent, expected] :
         std::vector<std::pair<int, DrawLog>> {{0, {}}, {1, {"first 0/0"}}, {2, {"second 0/0"}}, {3, {}}, {-1, {}}})
    {
        doc.m_nCurrentTimeCase = nCurrent;
        log.clear();
        CRDrawContext context(new CLineRecorder, &view, 0);
        doc.vDrawTimeCase(nullptr, &context, 0, 0);
        EXPECT_EQ(log, expected) << "case " << nCurrent;
        // Snapping must be back on after the pass, whether or not a case was drawn.
        EXPECT_TRUE(context.bCollectsSnap());
    }
    EXPECT_FALSE(pFirst->m_bCollectsSnap);
}

TEST_F(DrawPassTest, ViewportsOfTheSelectionLookAreTheSuppressedOnes)
{
    CPassProbe* pSheet = pProbe("sheet");
    CPassProbe* pMarked = pProbe("marked");
    pMarked->m_bDrawSuppressed = 1;
    doc.pGetViewPortAr()->Add(pSheet);
    doc.pGetViewPortAr()->Add(pMarked);
    CRDrawContext context(new CLineRecorder, &view, 0);
    for (int nOutput : {0, 1, 2, 9})
        doc.vDrawViewPorts(nullptr, &context, nOutput, 0);
    // Output 1 draws the suppressed viewport and leaves out the other; the outputs 0, 2 and 9 do
    // the reverse.
    EXPECT_EQ(log, DrawLog({"sheet 0/0", "marked 1/0", "sheet 2/0", "sheet 9/0"}));
}

TEST_F(DrawPassTest, GroupMarksNeedTrussAndTrussmarkFlags)
{
    doc.pGetGroupmarkAr()->Add(pProbe("mark"));
    // Each flag is tried alone first, so the last row shows that it takes both.
    for (const auto& [aFlags, bDrawn] :
         std::vector<std::pair<std::vector<int>, bool>> {{{6}, false}, {{10}, false}, {{6, 10}, true}})
    {
        for (int n : {6, 10})
            view.showMode.vSetFlag(n, 0);
        for (int n : aFlags)
            view.showMode.vSetFlag(n, 1);
        log.clear();
        CRDrawContext context(new CLineRecorder, &view, 0);
        doc.vDrawGroupmarks(nullptr, &context, 0, 0);
        EXPECT_EQ(!log.empty(), bDrawn);
    }
    doc.pGetGroupmarkAr()->RemoveAll();
}

TEST_F(DrawPassTest, ATextThatFailsIsOutlinedAndThePassGoesOn)
{
    vShow({13});
    CPassProbe* pBroken = pProbe("broken");
    pBroken->m_bThrowRect = true;
    pBroken->m_rcThrow = {10, 20, 110, 60};
    CPassProbe* pAfter = pProbe("after");
    doc.pGetTextAr()->Add(pBroken);
    doc.pGetTextAr()->Add(pAfter);
    // The pointer is kept beside the context so that the recorded lines can be read after the
    // pass.
    auto* pDevice = new CLineRecorder;
    CRDrawContext context(pDevice, &view, 0);
    doc.vDrawTexts(nullptr, &context, 0, 0);
    EXPECT_EQ(log, DrawLog({"broken 0/0", "after 0/0"}));
    // The second text still saw the text pass switched on, so the exception of the first did not
    // end it early. The pass switches it off once all texts are done.
    EXPECT_TRUE(pAfter->m_bTextPass);
    EXPECT_FALSE(context.bInTextPass());
    // The four sides of the rectangle run from the top left corner along the top, down the right
    // side, back along the bottom and up the left side.
    const std::vector<RECT> expected = {{10, 20, 110, 20}, {110, 20, 110, 60}, {110, 60, 10, 60}, {10, 60, 10, 20}};
    ASSERT_EQ(pDevice->aLines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(pDevice->aLines[i].left, expected[i].left);
        EXPECT_EQ(pDevice->aLines[i].top, expected[i].top);
        EXPECT_EQ(pDevice->aLines[i].right, expected[i].right);
        EXPECT_EQ(pDevice->aLines[i].bottom, expected[i].bottom);
    }
}

TEST_F(DrawPassTest, RichTextsGetDrawKind0)
{
    vShow({13});
    doc.pGetRichTextAr()->Add(pProbe("rich"));
    CRDrawContext context(new CLineRecorder, &view, 0);
    doc.vDrawRichTexts(nullptr, &context, 9);
    // The rich text pass takes no draw kind; it hands on output 9 and fills in 0 itself.
    EXPECT_EQ(log, DrawLog({"rich 9/0"}));
}

TEST_F(DrawPassTest, SelectionDrawsThroughTheSelectionArray)
{
    auto* pSelection = new CRSelAr;
    pSelection->Add(pProbe("selected"));
    doc.vSetSelection(pSelection);
    CRDrawContext context(new CLineRecorder, &view, 0);
    doc.vDrawSelection(nullptr, &context, 1, 0);
    // Reading the front of an empty vector is undefined, so the test stops here if nothing was
    // drawn. Just the first entry is compared, which leaves open what the selection draws after
    // it.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "selected 1/0");
    pSelection->RemoveAll();
}

// RECT is a plain C struct without a comparison operator.
bool bSame(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Two rectangles merge when their left edges are at most 100 apart and a top or bottom edge of one
// is at most 500 from one of the other. In the first row the distances are 100 - 0 = 100 and 510 -
// 10 = 500, which just merge; 101 or 511 - 10 = 501 do not. A rectangle that spans the other in
// height merges even if no edges are near, as 0 to 2000 does with 900 to 1000.
TEST(FailedTextRectsTest, MergeRules)
{
    struct Case
    {
        const char* pszName;
        std::vector<RECT> aAdded;
        std::vector<RECT> expected;
    };
    // The last rows depend on the order of adding. With 0 to 10 and 1000 to 1010 collected, 505 to
    // 520 is 480 from the second and gives 505 to 1010. That union is 495 from the first and
    // merges again, so both entries end as 0 to 1010. With 600 to 700 the union with 1200 to 1210
    // starts 590 from the first, which stays as it was.
    const Case aCases[] = {
        {"left edges 100 apart, edges 500 apart merge",
         {{0, 0, 50, 10}, {100, 510, 150, 520}},
         {{0, 0, 150, 520}}},
        {"left edges 101 apart stay apart",
         {{0, 0, 50, 10}, {101, 0, 150, 10}},
         {{0, 0, 50, 10}, {101, 0, 150, 10}}},
        {"horizontal edges 501 apart stay apart",
         {{0, 0, 50, 10}, {0, 511, 50, 520}},
         {{0, 0, 50, 10}, {0, 511, 50, 520}}},
        {"a rectangle spanning another merges",
         {{0, 0, 50, 2000}, {20, 900, 60, 1000}},
         {{0, 0, 60, 2000}}},
        {"an equal rectangle is appended",
         {{0, 0, 50, 10}, {0, 0, 50, 10}},
         {{0, 0, 50, 10}, {0, 0, 50, 10}}},
        {"the newest partner takes the union",
         {{0, 0, 50, 10}, {0, 2000, 50, 2010}, {0, 1600, 50, 1610}},
         {{0, 0, 50, 10}, {0, 1600, 50, 2010}}},
        {"a union reaching further merges onwards and stays",
         {{0, 0, 50, 10}, {0, 1000, 50, 1010}, {0, 505, 50, 520}},
         {{0, 0, 50, 1010}, {0, 0, 50, 1010}}},
        {"a union out of reach of the others stays alone",
         {{0, 0, 50, 10}, {0, 1200, 50, 1210}, {0, 600, 50, 700}},
         {{0, 0, 50, 10}, {0, 600, 50, 1210}}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        std::vector<RECT> aRects;
        for (const RECT& rc : c.aAdded)
            vCollectFailedTextRect(aRects, rc);
        // The sizes must agree before the loop, which uses one index for both vectors.
        ASSERT_EQ(aRects.size(), c.expected.size());
        for (size_t i = 0; i < aRects.size(); ++i)
            EXPECT_TRUE(bSame(aRects[i], c.expected[i])) << i;
    }
}
} // namespace kv_kapdocdrawtest
