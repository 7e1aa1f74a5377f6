// Where edits hand the trusses to the mark regrouping: the wall property
// sheet and the truss macros that AutoFrame runs.
#include "core/GPointArray.h"
#include "core/RSelAr.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "project/RCommon.h"
#include "roofgen/RTrussArea.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"
#include "trussedit/RTrussMacroBas.h"
#include "walls/tests/RWallTestSupport.h"

namespace {

// Checks that trusses are split at a wall both when the wall's cut flag is ticked in its property
// sheet and when a macro commits trusses laid across a flagged wall. The walls run along y 0 and
// the trusses from y -3000 to 3000, so a split shows as one more truss in the document's array.
// Dialog answers are registered before the call that opens the dialog, and TearDown requires that
// no unexpected one appeared.
class ChangedLittraWiring : public WallDocTest
{
protected:
    void SetUp() override
    {
        WallDocTest::SetUp();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        m_doc.pGetCommon()->vSetInt(239, 0);
        m_doc.pGetCommon()->vSetReal(66, 600.0);
    }
    void TearDown() override
    {
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Reset();
        CRTrussAr& aTrusses = *m_doc.pGetTrussAr();
        // The pieces a split adds are in this array too, so they are deleted here along with the
        // trusses the test laid.
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            delete aTrusses.GetAt(i);
        aTrusses.RemoveAll();
        WallDocTest::TearDown();
    }
    static CRTruss* pNewTruss(CKapDoc* pDoc, double x)
    {
        auto* pTruss = new CRTruss(pDoc, nGetFlatTypeIndex(0, 0));
        pTruss->vSetPnt(0, CGPoint(x, -3000));
        pTruss->vSetPnt(1, CGPoint(x, 3000));
        pTruss->m_dWidth = 45.0;
        pTruss->m_strMark = "T1";
        return pTruss;
    }
};

TEST_F(ChangedLittraWiring, TickingSplitTrussInTheWallSheetSplitsTheTrussesOverTheWall)
{
    CRWall* pWall = pAddWall(0, 0, 2000, 0);
    m_doc.pGetTrussAr()->Add(pNewTruss(&m_doc, 500));
    CRSelAr sel;
    sel.Add(pWall);
    CKvTestDriver::AnswerDialog(238, [](CKvDialogScript& s) {
        s.SelectTab(AFX_IDC_TAB_CONTROL, 1);
        s.Click(1418);
        s.Ok();
    });
    ASSERT_TRUE(pWall->bEditProperties(&sel));
    EXPECT_EQ(pWall->bCutTruss, 1);
    ASSERT_EQ(m_doc.pGetTrussAr()->GetSize(), 2);
    // The truss used to end at y 3000; its first piece now stops at y 70, just past the wall's
    // line at y 0.
    ExpectNear2D(*m_doc.pGetTrussAr()->pGetTruss(0)->pGetPnt(1), 500, 70);

    // OK again with the flag already set changes no more trusses.
    CKvTestDriver::AnswerDialog(238, [](CKvDialogScript& s) { s.Ok(); });
    ASSERT_TRUE(pWall->bEditProperties(&sel));
    EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 2);
}

// A macro that lays one truss across the walls.
class CrossingMacro : public CRTrussMacroBas
{
public:
    explicit CrossingMacro(CKapDoc* pDoc) : CRTrussMacroBas(pDoc, 20) {}
    int nGenerate(CRTrussMacroBas*) override
    {
        CRTruss* pTruss = ChangedLittraWiring_pNew(m_pDoc);
        m_pDoc->pGetTrussAr()->Add(pTruss);
        // The truss goes both into the document and into m_aGenerated, a pairing the test below
        // repeats by hand before vCommitTrusses.
        m_aGenerated.Add(pTruss);
        return 1;
    }
    static CRTruss* ChangedLittraWiring_pNew(CKapDoc* pDoc)
    {
        auto* pTruss = new CRTruss(pDoc, nGetFlatTypeIndex(0, 0));
        pTruss->vSetPnt(0, CGPoint(500, -3000));
        pTruss->vSetPnt(1, CGPoint(500, 3000));
        pTruss->m_dWidth = 45.0;
        return pTruss;
    }
};

TEST_F(ChangedLittraWiring, TrussesAMacroCommitsAreSplitAtTheWallsThatCutThem)
{
    pAddWall(0, 0, 2000, 0)->bCutTruss = 1;
    CRTrussArea area(2, nullptr, CGPointArray());
    auto* pMacro = new CrossingMacro(&m_doc);
    area.vChoose(pMacro);
    CRTrussAr aPhase;
    ASSERT_TRUE(area.bGenerate(&aPhase));
    ASSERT_EQ(m_doc.pGetTrussAr()->GetSize(), 2);
    CRTruss* pFirst = m_doc.pGetTrussAr()->pGetTruss(0);
    CRTruss* pSecond = m_doc.pGetTrussAr()->pGetTruss(1);
    ExpectNear2D(*pFirst->pGetPnt(1), 500, 70);
    ExpectNear2D(*pSecond->pGetPnt(1), 500, 70);
    // The macro lays its truss without a mark, so marks that differ must have been given on the
    // way through bGenerate.
    EXPECT_NE(pFirst->m_strMark, pSecond->m_strMark);

    // Committing straight from the macro reports the new pieces.
    CrossingMacro other(&m_doc);
    CRTruss* pTruss = CrossingMacro::ChangedLittraWiring_pNew(&m_doc);
    pTruss->vSetPnt(0, CGPoint(1500, -3000));
    pTruss->vSetPnt(1, CGPoint(1500, 3000));
    m_doc.pGetTrussAr()->Add(pTruss);
    other.GetGeneratedTrusses().Add(pTruss);
    // The third truss crosses the same wall at x 1500. Its split takes the array from three to
    // four, and the return value is that one extra piece.
    EXPECT_EQ(other.vCommitTrusses(), 1);
    EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 4);
    // The list shares its pointers with the document's array, whose trusses TearDown deletes, so
    // it is emptied before the macro goes out of scope.
    other.GetGeneratedTrusses().RemoveAll();
    area.vChoose(nullptr);
}

} // namespace
