// The helpers of the frame's editing commands: a truss operation over the
// selected trusses (or all of them), and moving selected objects to the
// start or end of the drawing order.
#include "runtime/tests/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/KapDoc.h"
#include "app/RUndoManager.h"
#include "bracing/RBrace.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "drawing/RHelpLine.h"
#include "mainframe/SelectionHelpers.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "walls/ROpening.h"
#include "walls/RWall.h"

namespace selectionhelperstest
{
class CPlainObject : public CRObject
{
public:
    // Drawn in the drawing lists, as lines and texts are.
    int bIsDrawingObject() override { return 1; }
};

// The member type whose view mask is 4, so that the operation shows.
CRTruss* pNewMarkedTruss(CKapDoc& doc)
{
    auto* pTruss = new CRTruss;
    pTruss->m_Type.m_nFamily = 5;
    pTruss->m_Type.m_nVariant = 9;
    pTruss->m_nViewMask = 3;
    doc.pGetTrussAr()->Add(pTruss);
    return pTruss;
}

const PFN_TRUSS_OPERATION pfnViewMask = static_cast<void (CRTruss::*)()>(&CRTruss::vSetViewMask);

class SelectionHelpers : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        m_pScope = new CForcedDocScope(&m_doc);
    }
    void TearDown() override
    {
        m_doc.pGetSelection()->RemoveAll();
        delete m_pScope;
        RuntimeDrivesTest::TearDown();
    }
    CKapDoc m_doc;
    CForcedDocScope* m_pScope = nullptr;
};

TEST_F(SelectionHelpers, TheOperationRunsOnTheSelectedTrussesOrOnAllWhenNoneIsSelected)
{
    CRTruss* pFirst = pNewMarkedTruss(m_doc);
    CRTruss* pSecond = pNewMarkedTruss(m_doc);
    CRTruss* pThird = pNewMarkedTruss(m_doc);
    CPlainObject other;
    CRSelAr& sel = *m_doc.pGetSelection();
    sel.Add(pFirst);
    sel.Add(&other);
    sel.Add(pThird);
    vApplyToSelectedTrusses(33125, sel, m_doc.pGetTrussAr(), pfnViewMask);
    EXPECT_EQ(pFirst->m_nViewMask, 4);
    EXPECT_EQ(pSecond->m_nViewMask, 3);
    EXPECT_EQ(pThird->m_nViewMask, 4);
    EXPECT_EQ(sel.GetSize(), 0);
    EXPECT_TRUE(m_doc.IsModified());

    vApplyToSelectedTrusses(33125, sel, m_doc.pGetTrussAr(), pfnViewMask);
    EXPECT_EQ(pSecond->m_nViewMask, 4);

    // Without the project's trusses nothing but the selected ones change.
    pSecond->m_nViewMask = 3;
    sel.Add(&other);
    vApplyToSelectedTrusses(33107, sel, pfnViewMask);
    EXPECT_EQ(pSecond->m_nViewMask, 3);
    EXPECT_EQ(sel.GetSize(), 0);
}

TEST_F(SelectionHelpers, SelectedObjectsOfTheTypeGoToTheStartOrTheEndOfTheirDrawingList)
{
    CRTruss* pFirst = pNewMarkedTruss(m_doc);
    CRTruss* pSecond = pNewMarkedTruss(m_doc);
    CRTruss* pThird = pNewMarkedTruss(m_doc);
    CPlainObject a, b, c;
    CRDrawingObList& list = *m_doc.pGetDrawingList(0);
    list.AddTail(&a);
    list.AddTail(&b);
    list.AddTail(&c);
    CRSelAr& sel = *m_doc.pGetSelection();
    sel.Add(pThird);
    sel.Add(&b);
    vMoveSelectedInDrawOrder(&m_doc, 4, true);
    EXPECT_EQ(m_doc.pGetTrussAr()->GetAt(0), pThird);
    EXPECT_EQ(m_doc.pGetTrussAr()->GetAt(1), pFirst);
    EXPECT_EQ(m_doc.pGetTrussAr()->GetAt(2), pSecond);
    EXPECT_EQ(list.GetHead(), &a) << "objects of another type stay";
    EXPECT_EQ(sel.GetSize(), 0);

    // The top of the drawing order is the end of the top drawing list, its
    // bottom the start of the bottom one.
    CRDrawingObList& top = *m_doc.pGetDrawingList(1);
    m_doc.vChangeDrawingOrder(&a, false);
    EXPECT_EQ(list.GetHead(), &b);
    ASSERT_FALSE(top.IsEmpty());
    EXPECT_EQ(top.GetTail(), &a);
    EXPECT_TRUE(m_doc.bIsLastInOrder(&a)) << "so Raise to top is not offered again";
    m_doc.vChangeDrawingOrder(&c, true);
    EXPECT_EQ(list.GetHead(), &c);
    EXPECT_TRUE(m_doc.bIsFirstInOrder(&c));
    EXPECT_EQ(list.GetCount(), 2);
    list.RemoveAll();
    top.RemoveAll();
}

// What a deletion brings up to date follows the kinds deleted: trusses and
// openings the trusses' stages, walls their own; trusses and walls are
// measurable objects and bring the measures' stage too; help lines nothing.
TEST(DeleteStages, TheKindsDeletedChooseTheStagesOfTheModelUpdate)
{
    CRTruss truss;
    CROpening opening;
    CRWall wall;
    CRHelpLine help;
    struct Case
    {
        const char* pszName;
        std::vector<CObject*> aObjects;
        int nStages;
        bool bUpdate;
    };
    const Case aCases[] = {
        {"trusses and openings", {&truss, &opening}, 200 | 2, true},
        {"trusses alone", {&truss}, 200 | 2, true},
        {"openings alone", {&opening}, 200 | 2, true},
        {"walls", {&wall}, 3, true},
        {"help lines alone", {&help}, 0, false},
        {"nothing", {}, 0, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CObArray aObjects;
        for (CObject* p : c.aObjects)
            aObjects.Add(p);
        int nStages = -1;
        EXPECT_EQ(nGetDeleteStages(&aObjects, nStages), c.bUpdate);
        EXPECT_EQ(nStages, c.nStages);
    }
    int nStages = -1;
    EXPECT_FALSE(nGetDeleteStages(nullptr, nStages));
    EXPECT_EQ(nStages, 0);
}

TEST(SplitManualBraces, DrawnBracesGoFirstGeneratedSecondInTheirOrderAndEmptyEntriesNowhere)
{
    CRBrace drawn1, generated1, drawn2, generated2;
    generated1.vClearManual();
    generated2.vClearManual();
    CObArray aBraces;
    for (CObject* p : std::initializer_list<CObject*> {&generated1, &drawn1, nullptr, &drawn2, &generated2})
        aBraces.Add(p);
    CObArray aManual, aGenerated;
    aManual.Add(&generated2);
    vSplitManualBraces(aBraces, aManual, aGenerated);
    ASSERT_EQ(aManual.GetSize(), 3) << "appended to what the array held";
    EXPECT_EQ(aManual.GetAt(1), &drawn1);
    EXPECT_EQ(aManual.GetAt(2), &drawn2);
    ASSERT_EQ(aGenerated.GetSize(), 2);
    EXPECT_EQ(aGenerated.GetAt(0), &generated1);
    EXPECT_EQ(aGenerated.GetAt(1), &generated2);
}

TEST_F(SelectionHelpers, DistributingSpacesEachRunOfTheSelectionEvenlyInOneUndoStep)
{
    m_doc.pGetCommon()->vSetReal(9, 600.0);
    auto pAdd = [&](double x, double y0) {
        auto* p = new CRTruss;
        p->m_strMark = p->m_strDesignName = "T1";
        p->m_dWidth = 45.0;
        p->m_Pnt[0] = CGPoint(x, y0);
        p->m_Pnt[1] = CGPoint(x, y0 + 6000);
        m_doc.pGetTrussAr()->Add(p);
        return p;
    };
    // One run of four at x 0, 500, 1400, 1800 and, far away, a run of
    // three at 0, 100, 1200 of which only the ends are not selected.
    CObArray aSelection;
    std::vector<CRTruss*> aFirst, aSecond;
    for (double x : {0.0, 500.0, 1400.0, 1800.0})
        aFirst.push_back(pAdd(x, 0.0));
    for (double x : {0.0, 100.0, 1200.0})
        aSecond.push_back(pAdd(x, 50000.0));
    for (CRTruss* p : aFirst)
        aSelection.Add(p);
    aSelection.Add(aSecond[1]);
    const int nSteps = m_doc.pGetUndoManager()->nGetRecordCount();
    vDistributeTrussRuns(&m_doc, 33193, aSelection);
    EXPECT_EQ(m_doc.pGetUndoManager()->nGetRecordCount(), nSteps + 1);
    const double aExpected[] = {0.0, 600.0, 1200.0, 1800.0};
    for (size_t i = 0; i < aFirst.size(); ++i)
    {
        EXPECT_NEAR(aFirst[i]->m_Pnt[0].x, aExpected[i], 1e-6) << i;
        EXPECT_NEAR(aFirst[i]->m_Pnt[1].x, aExpected[i], 1e-6) << i;
    }
    EXPECT_NEAR(aSecond[1]->m_Pnt[0].x, 100.0, 1e-6) << "a run of one selected truss stays";
}

// Two storeys with a row of trusses each, one above the other in plan: each
// row is spaced on its own while storeys are kept apart (setting 164 off);
// working together, the six make one row.
TEST_F(SelectionHelpers, DistributingSpacesTheRowsOfTwoStoreysEachOnItsOwn)
{
    struct Case
    {
        const char* pszName;
        int nStoreysTogether;
        double aGroundX[3];
        double aUpperX[3];
    } aCases[] = {
        {"storeys kept apart", 0, {0.0, 600.0, 1200.0}, {100.0, 700.0, 1300.0}},
        {"storeys together", 1, {0.0, 780.0, 1040.0}, {260.0, 520.0, 1300.0}},
    };
    m_doc.pGetCommon()->vSetReal(9, 600.0);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.pGetCommon()->vSetInt(164, c.nStoreysTogether);
        CObArray aSelection;
        std::vector<CRTruss*> aGround, aUpper;
        for (auto [x, nLayer] : {std::pair{0.0, 1}, {100.0, 2}, {400.0, 2}, {500.0, 1}, {1200.0, 1}, {1300.0, 2}})
        {
            auto* p = new CRTruss;
            p->m_strMark = p->m_strDesignName = "T1";
            p->m_dWidth = 45.0;
            p->m_Pnt[0] = CGPoint(x, 0.0);
            p->m_Pnt[1] = CGPoint(x, 6000.0);
            p->vSetLayer(short(nLayer));
            m_doc.pGetTrussAr()->Add(p);
            aSelection.Add(p);
            (nLayer == 1 ? aGround : aUpper).push_back(p);
        }
        vDistributeTrussRuns(&m_doc, 33193, aSelection);
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(aGround[i]->m_Pnt[0].x, c.aGroundX[i], 1e-6) << "ground floor " << i;
            EXPECT_NEAR(aUpper[i]->m_Pnt[0].x, c.aUpperX[i], 1e-6) << "upper floor " << i;
        }
        for (INT_PTR i = 0; i < aSelection.GetSize(); ++i)
            delete aSelection[i];
        m_doc.pGetTrussAr()->RemoveAll();
    }
}

} // namespace selectionhelperstest
