// The model update after edits: which stages each stage bit selects and in
// which order they run, the current document while they run, the type lists
// gathered from the drawing lists, the automatic ceiling planes that go, and
// the group marks made again from the trusses.
#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "app/tests/TypedProbeClass.h"
#include "app/tests/UnattendedRuns.h"
#include "core/R3DDrawingObject.h"
#include "core/RSelAr.h"
#include "dialogs/DontShowAgainMsg.h"
#include "drawing/RGroupmark.h"
#include "drawing/RPolygon.h"
#include "floor/RCassette.h"
#include "loads/RTrussAuxData.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "runtime/tests/DriverTestSupport.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "views/KapView.h"

#include <algorithm>
#include <cfloat>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds small documents out of probe objects, runs the model update or one of its helpers, and
// reads back from the objects what was done. Probes append their stage name to the shared list
// below, which the fixture empties before a test and the stage table empties again before each
// row. Objects that live on a test's stack or in the fixture are entered in the document as plain
// pointers, so a test takes them out of those lists before they die. Objects made with new for the
// roof plane list stay with the document. Later fixtures cover drawing through a view and the
// question about invalid objects.
std::vector<std::string> g_aStagesRun;

// Stands in the model where a stage calls its objects' own update.
class CKvStageProbe : public CRObject
{
public:
    explicit CKvStageProbe(const char* pszStage, WORD nType = 0) : m_pszStage(pszStage), m_type(nType) {}
    CRuntimeClass* GetRuntimeClass() const override
    {
        // A probe whose typed class has a name reports that class, so code that sorts objects by
        // runtime class files it under the wanted type; otherwise it reports the class of
        // CRObject. The cast is needed because the member is const inside this const method.
        return !m_type.m_strName.empty() ? const_cast<CRuntimeClass*>(&m_type.m_class) : CRObject::GetRuntimeClass();
    }
    void vUpdate() override
    {
        g_aStagesRun.push_back(m_pszStage);
        // The pointer starts as null, so a value here tells two things at once: that the update
        // reached this probe, and which document was current at that moment.
        m_pCurrentDoc = pGetActiveDoc();
    }
    const char* m_pszStage;
    CTypedProbeClass m_type;
    CKapDoc* m_pCurrentDoc = nullptr;
};

// Stands for a stage that fails halfway. The exception travels as a CException pointer, so whoever
// catches it has to call Delete on it.
class CKvThrowingProbe : public CRObject
{
public:
    void vUpdate() override { AfxThrowInvalidArgException(); }
};

// Replaces the plane's own update, so no roof geometry is computed. It keeps no document pointer,
// which is why the stage table looks for its name in the shared list instead.
class CKvRoofPlaneProbe : public CRRoofPlane
{
public:
    void vUpdate() override { g_aStagesRun.push_back("roof"); }
};

class KapDocUpdateTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        g_aStagesRun.clear();
    }
    void TearDown() override
    {
        // Some tests force m_doc and leave it forced, and a failed ASSERT can leave a test early.
        // The fixture's document dies after this method, so the pointer has to be cleared here or
        // the next test would start with a dead current document.
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }

    CRTruss* pAddTruss(CKapDoc& doc, const char* pszMark, const CGPoint& p0, const CGPoint& p1)
    {
        // The fixture owns the truss and the document gets only the pointer. Growing the vector
        // moves the unique_ptr and not the truss, so pointers handed out earlier stay valid. A
        // test that uses this has to empty the document's truss list at its end.
        m_aTrusses.push_back(std::make_unique<CRTruss>());
        CRTruss* pTruss = m_aTrusses.back().get();
        pTruss->m_strMark = pszMark;
        pTruss->m_Pnt[0] = p0;
        pTruss->m_Pnt[1] = p1;
        doc.pGetTrussAr()->Add(pTruss);
        return pTruss;
    }

    // Declared before the trusses so that they go first and leave their marks.
    CKapDoc m_doc;
    std::vector<std::unique_ptr<CRTruss>> m_aTrusses;
};

// What each stage leaves behind, read back from the objects themselves.
struct StageTrace
{
    bool bWalls, bRoof, bSpaces, bLoadAreas, bPrintIndex, bGroupMarks, b3DObjects;
};

TEST_F(KapDocUpdateTest, StageBitsSelectTheirStagesInTheFixedOrder)
{
    struct Row
    {
        const char* pszName;
        int nBits;
        short nFormat;
        StageTrace expected;
    };
    // Bit 0x20 stands here twice because its effect depends on the file format: at 136 it runs
    // walls, spaces and group marks, at 135 all seven traces appear. Bits also pull in later
    // stages: 0x04 reaches spaces, print index and 3D objects but not the group marks, while 0x08
    // reaches the marks as well. The rows for 0x80, 0x100 and 0x200 leave none of the seven
    // traces.
    const Row rows[] = {
        {"nothing", 0, 600, {false, false, false, false, false, false, false}},
        {"wall straps bit resets walls", 0x01, 600, {true, false, false, false, false, false, false}},
        {"roof surfaces reach spaces, trusses and 3D objects", 0x04, 600, {false, true, true, false, true, false, true}},
        {"load areas reach trusses, marks and 3D objects", 0x08, 600, {false, false, false, true, true, true, true}},
        {"space lines", 0x10, 600, {false, false, true, false, false, false, false}},
        {"reading a current file", 0x20, 136, {true, false, true, false, false, true, false}},
        {"reading an old file runs everything", 0x20, 135, {true, true, true, true, true, true, true}},
        {"group marks", 0x40, 600, {false, false, false, false, false, true, false}},
        {"truss supports", 0x80, 600, {false, false, false, false, false, false, false}},
        {"truss pairs", 0x100, 600, {false, false, false, false, false, false, false}},
        {"no stage of its own", 0x200, 600, {false, false, false, false, false, false, false}},
        {"3D drawing objects", 0x400, 600, {false, false, false, false, false, false, true}},
        {"every stage", 0x7FF, 600, {true, true, true, true, true, true, true}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.pszName);
        g_aStagesRun.clear();
        // Document and probes are made anew for each row, so a trace can't come from the row
        // before. The probes are declared later and therefore die first, which is why the lists
        // are emptied at the end of the loop body.
        CKapDoc doc;
        doc.m_nFormatVersion = row.nFormat;
        CKvStageProbe wall("walls"), space("spaces"), area("load areas"), decking("decking");
        doc.pGetWallAr()->Add(&wall);
        doc.pGetSpaceAr()->Add(&space);
        // The probe goes into Ar3 alone. The load area stage is expected to put it into the list
        // behind pGetLoadAreaAr too, so that list holds one entry exactly in the rows where the
        // stage runs, and both lists need emptying afterwards.
        doc.pGetLoadAreaAr3()->Add(&area);
        // Decking components lay themselves out again on every update.
        doc.pGetDeckingComponentAr()->Add(&decking);
        doc.pGetRoofPlaneAr()->Add(new CKvRoofPlaneProbe);
        CRTruss truss;
        truss.m_strMark = "T1";
        doc.pGetTrussAr()->Add(&truss);
        // Only a rebuilt print index takes the print flag from a second truss of the mark.
        CRTruss twin;
        twin.m_strMark = "T1";
        doc.pGetTrussAr()->Add(&twin);
        // Group marks are off for the plan: the stage drops the one there is.
        doc.pGetCommon()->vSetInt(70, 0);
        doc.vAddGroupmark(new CRGroupmark);
        CR3DDrawingObject solid(&doc, CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
        // Emptied by hand so that points found after the update can only have been made by the 3D
        // object stage, not by the constructor.
        solid.m_aPnts.RemoveAll();
        doc.pGetDrawingList(1)->AddTail(&solid);

        doc.vUpdateModel(row.nBits);

        // Three probes show their stage by a document pointer, the roof by its name in the list.
        // The other three are read from side effects: the twin's print flag falls to 0, the one
        // group mark is gone, and the solid has points again.
        const StageTrace seen{wall.m_pCurrentDoc != nullptr,
                              std::find(g_aStagesRun.begin(), g_aStagesRun.end(), "roof") != g_aStagesRun.end(),
                              space.m_pCurrentDoc != nullptr,
                              area.m_pCurrentDoc != nullptr,
                              twin.m_bInProductionSetIndex == 0,
                              doc.pGetGroupmarkAr()->GetSize() == 0,
                              solid.m_aPnts.GetSize() > 0};
        EXPECT_EQ(seen.bWalls, row.expected.bWalls);
        EXPECT_EQ(seen.bRoof, row.expected.bRoof);
        EXPECT_EQ(seen.bSpaces, row.expected.bSpaces);
        EXPECT_EQ(seen.bLoadAreas, row.expected.bLoadAreas);
        EXPECT_EQ(doc.pGetLoadAreaAr()->GetSize(), row.expected.bLoadAreas ? 1 : 0);
        // Checked without a column in the table, since it holds in every row, even the one with no
        // bits.
        EXPECT_NE(decking.m_pCurrentDoc, nullptr);
        EXPECT_EQ(seen.bPrintIndex, row.expected.bPrintIndex);
        EXPECT_EQ(seen.bGroupMarks, row.expected.bGroupMarks);
        EXPECT_EQ(seen.b3DObjects, row.expected.b3DObjects);
        if (row.nBits == 0x7FF)
        {
            // With all bits set the names give the order as well as the choice of stages. Print
            // index, group marks and 3D objects write no name, so their place in the order isn't
            // checked here.
            EXPECT_EQ(g_aStagesRun, (std::vector<std::string>{"walls", "roof", "spaces", "load areas", "decking"}));
        }
        doc.pGetWallAr()->RemoveAll();
        doc.pGetSpaceAr()->RemoveAll();
        doc.pGetLoadAreaAr()->RemoveAll();
        doc.pGetLoadAreaAr3()->RemoveAll();
        doc.pGetDeckingComponentAr()->RemoveAll();
        doc.pGetTrussAr()->RemoveAll();
        doc.pGetDrawingList(1)->RemoveAll();
    }
}

TEST_F(KapDocUpdateTest, StagesSeeTheUpdatedDocumentAsCurrentAndANestedOneKeepsTheOuter)
{
    CKvStageProbe wall("walls");
    m_doc.pGetWallAr()->Add(&wall);
    m_doc.vUpdateModel(0x01);
    EXPECT_EQ(wall.m_pCurrentDoc, &m_doc);
    // Nothing was forced beforehand, so the update made its own document current for the stages
    // and has to put that back to null when it ends.
    EXPECT_EQ(pGetActiveDoc(), nullptr);

    CKapDoc outer;
    vSetForcedDoc(&outer);
    // The document being updated is m_doc, yet the probe must see the outer one: an update that
    // finds a document already forced leaves it in place, and leaves it there afterwards too.
    m_doc.vUpdateModel(0x01);
    EXPECT_EQ(wall.m_pCurrentDoc, &outer);
    EXPECT_EQ(pGetActiveDoc(), &outer);
    vSetForcedDoc(nullptr);

    // A stage that throws passes the error on and leaves no document forced.
    CKvThrowingProbe broken;
    // Added behind the working wall probe, so the error comes when the stage is already under way
    // and the document has been made current.
    m_doc.pGetWallAr()->Add(&broken);
    bool bThrown = false;
    try
    {
        m_doc.vUpdateModel(0x01);
    }
    catch (CException* pError)
    {
        bThrown = true;
        pError->Delete();
    }
    EXPECT_TRUE(bThrown);
    // The forced document was cleared before this update, so null here means the update undid its
    // own setting on the way out through the exception.
    EXPECT_EQ(pGetActiveDoc(), nullptr);
    m_doc.pGetWallAr()->RemoveAll();
}

TEST_F(KapDocUpdateTest, WithLayoutAutoUpdateOffInTheMainWindowNothingIsRecomputed)
{
    CKvStageProbe wall("walls");
    m_doc.pGetWallAr()->Add(&wall);
    CR3DDrawingObject solid(&m_doc, CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
    m_doc.pGetDrawingList(0)->AddTail(&solid);
    CWinApp app("KapDocUpdateTest");
    CMainFrame frame;
    // The update finds the auto update switch through the application's main window. The pointer
    // is cleared at the end because the frame is declared after the application and dies before
    // it.
    app.m_pMainWnd = &frame;

    frame.m_bLayoutAutoUpdate = 0;
    m_doc.vUpdateModel(0x7FF);
    EXPECT_TRUE(g_aStagesRun.empty());
    // With the switch off even the gathering of the type lists is skipped, although that otherwise
    // happens without any stage bit. The second half shows the same solid being listed once the
    // switch is on.
    EXPECT_EQ(m_doc.pGetProjectData()->m_a3DDrawingObjects.GetSize(), 0);

    frame.m_bLayoutAutoUpdate = 1;
    m_doc.vUpdateModel(0x7FF);
    EXPECT_EQ(g_aStagesRun, std::vector<std::string>{"walls"});
    EXPECT_EQ(m_doc.pGetProjectData()->m_a3DDrawingObjects.GetSize(), 1);

    app.m_pMainWnd = nullptr;
    m_doc.pGetWallAr()->RemoveAll();
    m_doc.pGetDrawingList(0)->RemoveAll();
}

TEST_F(KapDocUpdateTest, TypeListsAreGatheredAgainFromBothDrawingLists)
{
    CR3DDrawingObject first(&m_doc, CGPoint(0, 0, 0), CGPoint(10, 0, 0));
    CR3DDrawingObject second(&m_doc, CGPoint(0, 5, 0), CGPoint(10, 5, 0));
    CRPolygon polygon;
    CKvStageProbe moduleLine("module line", 15), loadLine("load line", 16), sectionLine("section line", 17);
    m_doc.pGetDrawingList(0)->AddTail(&first);
    m_doc.pGetDrawingList(0)->AddTail(&polygon);
    m_doc.pGetDrawingList(0)->AddTail(&loadLine);
    // An empty entry in a drawing list must be stepped over; the objects behind it are still
    // expected in their type lists.
    m_doc.pGetDrawingList(1)->AddTail(static_cast<CRObject*>(nullptr));
    m_doc.pGetDrawingList(1)->AddTail(&second);
    m_doc.pGetDrawingList(1)->AddTail(&sectionLine);
    m_doc.pGetDrawingList(1)->AddTail(&moduleLine);

    CRProjectData* pData = m_doc.pGetProjectData();
    // Whatever the lists held before an update is forgotten, not added to.
    pData->m_a3DDrawingObjects.Add(&polygon);
    pData->m_aModuleLines.Add(&polygon);
    // Runs twice because a rebuild that appended would pass a single round: the two 3D objects
    // would then be counted as four.
    for (int i = 0; i < 2; ++i)
        pData->vRebuildTypeLists(*m_doc.pGetDrawingList(0), *m_doc.pGetDrawingList(1));

    ASSERT_EQ(pData->m_a3DDrawingObjects.GetSize(), 2);
    // The order is part of the result: objects from drawing list 0 come before those of list 1, in
    // the order they have there. The polygon belongs to none of the four types and appears in none
    // of the lists.
    EXPECT_EQ(pData->m_a3DDrawingObjects.GetAt(0), &first);
    EXPECT_EQ(pData->m_a3DDrawingObjects.GetAt(1), &second);
    ASSERT_EQ(pData->m_aModuleLines.GetSize(), 1);
    EXPECT_EQ(pData->m_aModuleLines.GetAt(0), &moduleLine);
    ASSERT_EQ(pData->m_aHoistLoadLines.GetSize(), 1);
    EXPECT_EQ(pData->m_aHoistLoadLines.GetAt(0), &loadLine);
    ASSERT_EQ(pData->m_aSectionLines.GetSize(), 1);
    EXPECT_EQ(pData->m_aSectionLines.GetAt(0), &sectionLine);

    // An update without any stage bits still gathers them.
    pData->m_a3DDrawingObjects.RemoveAll();
    m_doc.vUpdateModel(0);
    EXPECT_EQ(pData->m_a3DDrawingObjects.GetSize(), 2);
    m_doc.pGetDrawingList(0)->RemoveAll();
    m_doc.pGetDrawingList(1)->RemoveAll();
}

// The update that ends a read keeps the type lists the read filed, but only
// while nothing the lists were filed from changed.
TEST_F(KapDocUpdateTest, TypeListsFiledByAReadStayRightWhateverChangedBeforeTheUpdate)
{
    CKvStageProbe moduleLine("module line", 15), otherModuleLine("module line", 15), loadLine("load line", 16);
    CRPolygon polygon, otherPolygon;
    struct SCase
    {
        const char* pszName;
        std::function<void(CKapDoc&)> change;
        // The update that ends the read runs first; the change comes after it.
        bool bAfterFirstUpdate;
    };
    // The read files one module line and one load line. Adding a second module line must give two,
    // taking out the head must give none, and the emptied load line list must be filled again. The
    // last case swaps the polygon at index 1 for a module line, which leaves the number of objects
    // and both ends of the list as they were, so comparing counts alone would miss it.
    const SCase aCases[] = {
        {"nothing changed", [](CKapDoc&) {}, false},
        {"an object added", [&](CKapDoc& doc) { doc.pGetDrawingList(1)->AddTail(&otherModuleLine); }, false},
        {"a filed object taken out", [&](CKapDoc& doc) { doc.pGetDrawingList(0)->RemoveHead(); }, false},
        {"a type list emptied", [](CKapDoc& doc) { doc.pGetProjectData()->m_aHoistLoadLines.RemoveAll(); }, false},
        {"an object replaced in the middle after the update",
         [&](CKapDoc& doc) {
             CRDrawingObList& lst = *doc.pGetDrawingList(0);
             lst.SetAt(lst.FindIndex(1), &otherModuleLine);
         },
         true},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRDrawingObList& lstBottom = *m_doc.pGetDrawingList(0);
        CRDrawingObList& lstTop = *m_doc.pGetDrawingList(1);
        // All cases share m_doc, and the one before may have left a changed list, so both lists
        // are filled from nothing each time.
        lstBottom.RemoveAll();
        lstTop.RemoveAll();
        lstBottom.AddTail(&moduleLine);
        lstBottom.AddTail(&polygon);
        lstBottom.AddTail(&otherPolygon);
        lstTop.AddTail(&loadLine);
        CRProjectData* pData = m_doc.pGetProjectData();
        pData->vRebuildTypeListsAfterRead(lstBottom, lstTop);
        if (c.bAfterFirstUpdate)
            m_doc.vUpdateModel(0);
        c.change(m_doc);
        m_doc.vUpdateModel(0);

        // The null between the two parts marks where the module lines end, so an object filed in
        // the wrong list can't give the same sequence.
        auto lListed = [&] {
            std::vector<const void*> a;
            for (INT_PTR i = 0; i < pData->m_aModuleLines.GetSize(); ++i)
                a.push_back(pData->m_aModuleLines.GetAt(i));
            a.push_back(nullptr);
            for (INT_PTR i = 0; i < pData->m_aHoistLoadLines.GetSize(); ++i)
                a.push_back(pData->m_aHoistLoadLines.GetAt(i));
            return a;
        };
        const std::vector<const void*> aAfterUpdate = lListed();
        // The full rebuild serves as the yardstick: whatever shortcut the update took, the lists
        // must come out the same as when gathered from scratch.
        pData->vRebuildTypeLists(lstBottom, lstTop);
        EXPECT_EQ(aAfterUpdate, lListed());
    }
    m_doc.pGetDrawingList(0)->RemoveAll();
    m_doc.pGetDrawingList(1)->RemoveAll();
}

TEST_F(KapDocUpdateTest, PlanesWithAnAutomaticCeilingGoUnlessADesignJobRuns)
{
    auto* pRoof = new CRRoofPlane;
    auto* pCeiling = new CRRoofPlane;
    auto* pSurface = new CRRoofSurface(pCeiling, &m_doc);
    pSurface->m_nSurfaceKind = CRRoofSurface::KIND_AUTO_CEILING;
    // Hands the surface to the plane. The other plane has no automatic ceiling surface and must
    // survive.
    pCeiling->vTakeSurface(pSurface);
    m_doc.pGetRoofPlaneAr()->Add(pRoof);
    m_doc.pGetRoofPlaneAr()->Add(pCeiling);
    // The lists that only point at objects must not keep the deleted ones.
    m_doc.pGetSelection()->Add(pSurface);
    m_doc.vAddInvalidObject(pSurface);

    m_doc.m_bAutoDesignJob = 1;
    m_doc.vUpdateModel(0);
    EXPECT_EQ(m_doc.pGetRoofPlaneAr()->GetSize(), 2);

    m_doc.m_bAutoDesignJob = 0;
    // No stage bit is set, so the removal belongs to every update that isn't part of a design job.
    // The surface goes with its plane, and its entries in the selection and the invalid objects
    // must go too.
    m_doc.vUpdateModel(0);
    ASSERT_EQ(m_doc.pGetRoofPlaneAr()->GetSize(), 1);
    EXPECT_EQ(m_doc.pGetRoofPlaneAr()->GetAt(0), pRoof);
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0);
    EXPECT_EQ(m_doc.pGetInvalidObjects()->GetSize(), 0);
}

TEST_F(KapDocUpdateTest, DeckingComponentsToUseAreTheSelectedOnesElseAll)
{
    CKvStageProbe first("first", 94), second("second", 94), other("wall");
    m_doc.pGetDeckingComponentAr()->Add(&first);
    m_doc.pGetDeckingComponentAr()->Add(&second);
    CObArray aUse;
    // A leftover entry from an earlier use: the result of two shows that the method empties the
    // array before filling it.
    aUse.Add(&other);
    m_doc.vGetDeckingComponentsToUse(aUse);
    ASSERT_EQ(aUse.GetSize(), 2);
    EXPECT_EQ(aUse.GetAt(0), &first);

    // A selected object that is no decking component is passed over, so just the second component
    // is left to use.
    m_doc.pGetSelection()->Add(&other);
    m_doc.pGetSelection()->Add(&second);
    m_doc.vGetDeckingComponentsToUse(aUse);
    ASSERT_EQ(aUse.GetSize(), 1);
    EXPECT_EQ(aUse.GetAt(0), &second);
    m_doc.pGetSelection()->RemoveAll();
    m_doc.pGetDeckingComponentAr()->RemoveAll();
}

TEST_F(KapDocUpdateTest, TimeCaseIndexesWrapAtBothEnds)
{
    CKvStageProbe a("a"), b("b"), c("c");
    for (CKvStageProbe* p : {&a, &b, &c})
        m_doc.pGetTimeCaseAr()->Add(p);
    // With three time cases the index runs from 0 to 3, so its upper end is the number of entries
    // and not one less. One step below 0 gives 3 and one step above 3 gives 0; -5 also lands on 3.
    const struct
    {
        int nAsked, nCurrent;
    } cases[] = {{2, 2}, {-1, 3}, {4, 0}, {1, 1}, {0, 0}, {-5, 3}, {3, 3}};
    for (const auto& c : cases)
    {
        m_doc.vSetTimeCase(c.nAsked);
        EXPECT_EQ(m_doc.m_nCurrentTimeCase, c.nCurrent) << c.nAsked;
    }
    m_doc.pGetTimeCaseAr()->RemoveAll();
}

TEST_F(KapDocUpdateTest, ThePrintIndexFilesTheTrussesUsedWhenPrintingByMarkAndSet)
{
    CRTruss* pA1 = pAddTruss(m_doc, "A", CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
    CRTruss* pA2 = pAddTruss(m_doc, "A", CGPoint(0, 600, 0), CGPoint(1000, 600, 0));
    CRTruss* pA3 = pAddTruss(m_doc, "A", CGPoint(0, 900, 0), CGPoint(1000, 900, 0));
    CRTruss* pB = pAddTruss(m_doc, "B", CGPoint(0, 1200, 0), CGPoint(1000, 1200, 0));
    pA3->m_nProductionSet = 2;
    pB->m_bInProductionSetIndex = 0;
    // A1 is filed for set 1 and A3 for set 2. A2 repeats the mark and set of A1 and loses its
    // flag, and B, whose flag was off beforehand, isn't filed and stays off.
    m_doc.vUpdateModel(0x0C);

    // The first truss of a mark and set stands for it; the next one of the
    // same set is no longer used when printing.
    EXPECT_EQ(m_doc.pFindTrussInProductionSet("A", 1), pA1);
    EXPECT_EQ(m_doc.pFindTrussInProductionSet("A", 2), pA3);
    EXPECT_EQ(pA2->m_bInProductionSetIndex, 0);
    EXPECT_EQ(pB->m_bInProductionSetIndex, 0);
    EXPECT_EQ(m_doc.pFindTrussInProductionSet("C", 1), nullptr);

    // Rebuilt from scratch: a truss no longer used when printing leaves.
    pA3->m_bInProductionSetIndex = 0;
    m_doc.vRebuildPrintMarkIndex();
    // When the mark is known but has no truss in the set asked for, the search falls back to
    // another set of that mark, here A1 from set 1. A mark that isn't filed at all, like C above,
    // gives null.
    EXPECT_EQ(m_doc.pFindTrussInProductionSet("A", 2), pA1);
    m_doc.pGetTrussAr()->RemoveAll();
}

TEST_F(KapDocUpdateTest, GroupMarksAreMadeOncePerTrussAndDroppedBelowTheLeastSize)
{
    // Different marks never group, so each truss gets a mark of its own.
    for (const char* pszMark : {"A", "B", "C"})
        pAddTruss(m_doc, pszMark, CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
    // Setting 70 switches the plan's group marks on and setting 71 is the least number of trusses
    // a mark must hold. With 1 even a single truss keeps its mark.
    m_doc.pGetCommon()->vSetInt(70, 1);
    m_doc.pGetCommon()->vSetInt(71, 1);

    m_doc.vUpdateModel(0x40);
    ASSERT_EQ(m_doc.pGetGroupmarkAr()->GetSize(), 3);
    CRTrussAr aFree;
    // A null cassette asks about the marks on the plan. An empty result means that all three
    // trusses are held by one.
    m_doc.vGetUngroupedTrusses(*m_doc.pGetTrussAr(), aFree, nullptr);
    EXPECT_EQ(aFree.GetSize(), 0);
    // Trusses already held make no second mark.
    m_doc.vUpdateModel(0x40);
    EXPECT_EQ(m_doc.pGetGroupmarkAr()->GetSize(), 3);

    // A mark of one truss is too small once two are asked for; its truss
    // is free again.
    m_doc.pGetCommon()->vSetInt(71, 2);
    // vFinishGroupMarks is called directly here, without vUpdateModel around it to make the
    // document current, so the test does that itself.
    vSetForcedDoc(&m_doc);
    m_doc.vFinishGroupMarks(nullptr);
    EXPECT_EQ(m_doc.pGetGroupmarkAr()->GetSize(), 0);
    m_doc.vGetUngroupedTrusses(*m_doc.pGetTrussAr(), aFree, nullptr);
    EXPECT_EQ(aFree.GetSize(), 3);

    // Plan marks switched off: the stage deletes every mark.
    m_doc.pGetCommon()->vSetInt(71, 1);
    m_doc.vUpdateModel(0x40);
    ASSERT_EQ(m_doc.pGetGroupmarkAr()->GetSize(), 3);
    m_doc.pGetCommon()->vSetInt(70, 0);
    m_doc.vUpdateModel(0x40);
    EXPECT_EQ(m_doc.pGetGroupmarkAr()->GetSize(), 0);
    EXPECT_EQ(m_aTrusses[0]->pGetGroupmark(nullptr), nullptr);
    m_doc.pGetTrussAr()->RemoveAll();
}

TEST_F(KapDocUpdateTest, WithCassettesTheMembersOfEachCassetteAreGroupedUnderIt)
{
    CRTruss* pA = pAddTruss(m_doc, "A", CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
    CRTruss* pB = pAddTruss(m_doc, "B", CGPoint(0, 600, 0), CGPoint(1000, 600, 0));
    CRTruss* pLoose = pAddTruss(m_doc, "C", CGPoint(0, 1200, 0), CGPoint(1000, 1200, 0));
    auto* pCassette = new CRCassette;
    pCassette->m_arMembers.Add(pA);
    pCassette->m_arMembers.Add(pB);
    m_doc.pGetCassetteAr()->Add(pCassette);
    m_doc.pGetCommon()->vSetInt(71, 1);
    // vUpdateGroupMarks is called directly below, so the document has to be made current by hand.
    vSetForcedDoc(&m_doc);

    // The marks differ, so each truss is a group of its own: three for the plan, two for the
    // members of the cassette, and five when both are on. The loose truss is no member and must
    // not get a cassette mark in any case.
    struct
    {
        const char* pszCase;
        int nPlanMarks;
        bool bWithCassettes;
        INT_PTR nMarks;
        bool bPlanMarkOfA, bCassetteMarkOfA, bCassetteMarkOfLoose;
    } aCases[] = {
        {"neither: every mark goes", 0, false, 0, false, false, false},
        {"cassettes only: the cassette's two members", 0, true, 2, false, true, false},
        {"plan marks and cassettes", 1, true, 5, true, true, false},
        {"plan marks only", 1, false, 3, true, false, false},
    };
    for (const auto& c : aCases)
    {
        m_doc.vDeleteGroupmarks();
        for (CRTruss* p : {pA, pB, pLoose})
        {
            // A truss holds its plan mark and its cassette mark separately, so both are cleared
            // and a case can't pass on what the one before left behind.
            p->vClearGroupmark(nullptr);
            p->vClearGroupmark(pCassette);
        }
        m_doc.pGetCommon()->vSetInt(70, c.nPlanMarks);
        m_doc.vUpdateGroupMarks(c.bWithCassettes);
        EXPECT_EQ(m_doc.pGetGroupmarkAr()->GetSize(), c.nMarks) << c.pszCase;
        EXPECT_EQ(pA->pGetGroupmark(nullptr) != nullptr, c.bPlanMarkOfA) << c.pszCase;
        EXPECT_EQ(pA->pGetGroupmark(pCassette) != nullptr, c.bCassetteMarkOfA) << c.pszCase;
        EXPECT_EQ(pLoose->pGetGroupmark(pCassette) != nullptr, c.bCassetteMarkOfLoose) << c.pszCase;
    }
    m_doc.vDeleteGroupmarks();
    // The members belong to the fixture, so the cassette lets go of them, then leaves the
    // document's list, and only then is deleted.
    pCassette->m_arMembers.RemoveAll();
    m_doc.pGetCassetteAr()->RemoveAll();
    delete pCassette;
    m_doc.pGetTrussAr()->RemoveAll();
}

TEST_F(KapDocUpdateTest, EveryUpdateBringsTheMainTrussesLoadDataUpToDate)
{
    // With load transfer off a truss passes no load: whatever transfer data
    // it held from before goes at the next update, whichever its stages.
    CRTruss* pMain = pAddTruss(m_doc, "A", CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
    CRTruss listed;
    m_doc.pGetBasicTrussAr()->Add(&listed);
    m_doc.pGetCommon()->vSetInt(72, 0);
    for (int nBits : {0, 0x01, 0x40, 0x200})
    {
        for (CRTruss* p : {pMain, &listed})
            p->pGetAuxData()->m_aIncoming.Add(CRTransferData());
        m_doc.vUpdateModel(nBits);
        EXPECT_EQ(pMain->pGetAuxData()->m_aIncoming.GetSize(), 0) << "bits " << nBits;
        // The trusses of the truss list are not main trusses.
        EXPECT_EQ(listed.pGetAuxData()->m_aIncoming.GetSize(), 1) << "bits " << nBits;
        // Its entry survives the update by design, so it is taken out here; otherwise the next
        // round would count two instead of one.
        listed.pGetAuxData()->m_aIncoming.RemoveAll();
    }
    m_doc.pGetBasicTrussAr()->RemoveAll();
    m_doc.pGetTrussAr()->RemoveAll();
}

TEST_F(KapDocUpdateTest, TrussDistanceIsMeasuredOnlyBetweenParallelTrusses)
{
    CRTruss* pA = pAddTruss(m_doc, "A", CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
    CRTruss* pSame = pAddTruss(m_doc, "A", CGPoint(0, 600, 0), CGPoint(1000, 600, 0));
    // The same line as the truss before but drawn from the other end. Opposite directions count as
    // parallel, so the distance is still 600.
    CRTruss* pReversed = pAddTruss(m_doc, "A", CGPoint(1000, 600, 0), CGPoint(0, 600, 0));
    CRTruss* pAcross = pAddTruss(m_doc, "A", CGPoint(0, 0, 0), CGPoint(0, 1000, 0));
    EXPECT_NEAR(m_doc.dTrussDistance(pA, pSame), 600.0, 1e-6);
    EXPECT_NEAR(m_doc.dTrussDistance(pA, pReversed), 600.0, 1e-6);
    // DBL_MAX marks a pair that has no distance. It is a fixed value and not a measured one, so it
    // is compared exactly.
    EXPECT_EQ(m_doc.dTrussDistance(pA, pAcross), DBL_MAX);
    m_doc.pGetTrussAr()->RemoveAll();
}

class CKvDrawProbe : public CRObject
{
public:
    // Nothing is painted; the mode of each call is kept, so the tests can tell how often and in
    // which way an object was drawn.
    void vDraw(CDC*, CRDrawContext*, int nMode, int) override { m_aModes.push_back(nMode); }
    CGRect& GetBoundRect(CGRect& rc) override
    {
        rc = CGRect(0.0, 100.0, 100.0, 0.0);
        return rc;
    }
    std::vector<int> m_aModes;
};

class KapDocViewsTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        // A document with automatic deletion on deletes itself when its last view is removed. This
        // one is a member of the fixture, so that would happen in TearDown to memory that was not
        // made with new.
        m_doc.m_bAutoDelete = FALSE;
        m_doc.AddView(&m_view);
    }
    void TearDown() override
    {
        m_doc.RemoveView(&m_view);
        RuntimeDrivesTest::TearDown();
    }
    CKapDoc m_doc;
    CKapView m_view;
};

TEST_F(KapDocViewsTest, ObjectsAreDrawnAtOnceUnselectedOrShownHighlighted)
{
    EXPECT_EQ(m_doc.pGetFirstKapView(), &m_view);
    CKvDrawProbe plain, selected;
    m_doc.pGetSelection()->Add(&selected);
    CObArray aObjects;
    aObjects.Add(&plain);
    aObjects.Add(&selected);
    // Selected objects are left out here and the rest are drawn in mode 0. vShowObjects below
    // draws both kinds in mode 1, so the plain probe ends with 0 and 1 and the selected one with
    // just 1.
    m_doc.vDrawObjectsNow(aObjects);
    EXPECT_EQ(plain.m_aModes, std::vector<int>{0});
    EXPECT_TRUE(selected.m_aModes.empty());

    m_doc.vShowObjects(aObjects);
    EXPECT_EQ(plain.m_aModes, (std::vector<int>{0, 1}));
    EXPECT_EQ(selected.m_aModes, std::vector<int>{1});

    // Nothing to show leaves the view as it was.
    const CGPoint ptOrigin = m_view.transform.ptOrigin;
    const double dScale = m_view.transform.dScaleX;
    m_doc.vShowObjects(CObArray());
    EXPECT_EQ(m_view.transform.dScaleX, dScale);
    EXPECT_TRUE(m_view.transform.ptOrigin.bNear2D(ptOrigin));
    EXPECT_EQ(plain.m_aModes.size(), 2u);
    m_doc.pGetSelection()->RemoveAll();
}

class CKvRemoveProbe : public CRObject
{
public:
    // Counts the call and doesn't take itself off any list, so an empty list of invalid objects
    // afterwards is the document's own work.
    void vRemove(CKapDoc*) override { ++m_nRemoved; }
    int m_nRemoved = 0;
};

class KapDocInvalidObjectsTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        // The last answer is static and outlives a test, so it is set before and after each one; a
        // Yes given here must not carry over to other tests.
        CDontShowAgainYesNoMsg::vSetLastAnswer(IDNO);
    }
    void TearDown() override
    {
        CDontShowAgainYesNoMsg::vSetLastAnswer(IDNO);
        RuntimeDriverTest::TearDown();
    }
};

TEST_F(KapDocInvalidObjectsTest, AnsweredNoTheInvalidObjectsLeaveTheModelAndYesKeepsThem)
{
    CKapDoc doc;
    // Nothing to ask about: the driver would report an unanswered question.
    doc.vAskIncludeInvalidObjects();

    CKvRemoveProbe first, second;
    doc.vAddInvalidObject(&first);
    doc.vAddInvalidObject(&second);
    CString strAsked;
    // An open whose after-open is still to come left the truss list
    // unfilled; the question shows the house behind it.
    doc.m_bAfterOpenPending = 1;
    // Starts as true so that the check below also fails if the dialog's script never runs. The
    // script reads the flag while the question is open, which is the moment that matters.
    bool bListLeftWhenAsked = true;
    CKvTestDriver::AnswerDialog(2498, [&](CKvDialogScript& s) {
        strAsked = s.GetText(2342);
        bListLeftWhenAsked = doc.bAfterOpenPending();
        s.Click(IDYES);
    });
    doc.vAskIncludeInvalidObjects();
    EXPECT_EQ(strAsked, CString("There are invalid objects in the job. Do you want to include them?"));
    EXPECT_FALSE(bListLeftWhenAsked) << "the views are filled before the question";
    EXPECT_EQ(first.m_nRemoved, 0);
    // Yes keeps the objects on the list as well as in the model, so the next call asks about the
    // same two again and can be answered No.
    EXPECT_EQ(doc.pGetInvalidObjects()->GetSize(), 2);

    CKvTestDriver::AnswerDialog(2498, [](CKvDialogScript& s) { s.Click(IDNO); });
    doc.vAskIncludeInvalidObjects();
    EXPECT_EQ(first.m_nRemoved, 1);
    EXPECT_EQ(second.m_nRemoved, 1);
    EXPECT_EQ(doc.pGetInvalidObjects()->GetSize(), 0);
    // Three calls gave two dialogs, because the first one had no invalid objects to ask about.
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 2u);
}

// A quiet command text and test runs or folder batches have nobody to
// answer: the objects stay unasked, for the next person who opens the job.
TEST_F(KapDocInvalidObjectsTest, NobodyIsAskedWhileTheProgramRunsQuietOrUnattended)
{
    // Kept outside the two lambdas because the first fills them before a run and the second checks
    // them after it.
    std::unique_ptr<CKapDoc> pDoc;
    std::unique_ptr<CKvRemoveProbe> pProbe;
    vForEachUnattendedRun(
        [&] {
            pDoc = std::make_unique<CKapDoc>();
            pProbe = std::make_unique<CKvRemoveProbe>();
            pDoc->vAddInvalidObject(pProbe.get());
            pDoc->vSetModified(false);
        },
        [&] {
            EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());
            EXPECT_EQ(pProbe->m_nRemoved, 0);
            EXPECT_EQ(pDoc->pGetInvalidObjects()->GetSize(), 1);
            // The probe is declared after the document and dies first, so the list has to let go
            // of it before that.
            pDoc->pGetInvalidObjects()->RemoveAll();
        });
}

} // namespace
