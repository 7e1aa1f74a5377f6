// A cassette sheet's panel drawing: a sheet whose drawing another cassette's
// sheet shows already takes that sheet's groups, moved to its own corner,
// and converts nothing.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "drawing/RGroupObject.h"
#include "drawing/RLine.h"
#include "floor/RCassette.h"
#include "runtime/tests/DriverTestSupport.h"
#include "views/CassettePaperSpace.h"

namespace
{
class CassetteSheetDrawing : public RuntimeDriverTest
{
};

TEST_F(CassetteSheetDrawing, ASheetShowingAnotherCassettesDrawingTakesItsGroupsMovedToItsCorner)
{
    CKapDoc doc;
    CForcedDocScope scope(&doc);
    auto* pFirst = new CRCassette;
    auto* pSecond = new CRCassette;
    doc.pGetCassetteAr()->Add(pFirst);
    doc.pGetCassetteAr()->Add(pSecond);
    CCassettePaperSpace* pShown = pFirst->pAddPaperSpace();
    CCassettePaperSpace* pNew = pSecond->pAddPaperSpace();
    pShown->m_rcSheet = CGRect(0, 0, 4200, -2970);
    pNew->m_rcSheet = CGRect(10000, 500, 14200, -2470);

    // The first sheet's drawing, as its import left it: one group of one line.
    pShown->GetSettings().m_strDrawingFile = "panel.dxf";
    auto* pGroup = new CRGroupObject;
    pGroup->vAddNewMember(new CRLine(CGPoint(100, -100), CGPoint(900, -100)));
    pShown->m_aGroups.Add(pGroup);

    EXPECT_TRUE(pNew->bSetDrawingFile("panel.dxf"));
    ASSERT_EQ(pNew->m_aGroups.GetSize(), 1) << "the group copied, nothing converted";
    auto* pCopy = dynamic_cast<CRGroupObject*>(pNew->m_aGroups.GetAt(0));
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy, pGroup);
    ASSERT_EQ(pCopy->pGetMembers()->GetCount(), 1);
    auto* pLine = dynamic_cast<CRLine*>(pCopy->pGetMembers()->GetHead());
    ASSERT_NE(pLine, nullptr);
    EXPECT_DOUBLE_EQ(pLine->m_ptStart.x, 10100.0) << "moved by the sheets' left corners";
    EXPECT_DOUBLE_EQ(pLine->m_ptStart.y, 400.0) << "and by their top corners";
    auto* pOriginal = dynamic_cast<CRLine*>(pGroup->pGetMembers()->GetHead());
    EXPECT_DOUBLE_EQ(pOriginal->m_ptStart.x, 100.0) << "the first sheet keeps its own";

    EXPECT_FALSE(pNew->bSetDrawingFile("PANEL.DXF")) << "the same name in other letters changes nothing";
    EXPECT_EQ(pNew->m_aGroups.GetSize(), 1);
    doc.pGetCassetteAr()->RemoveAll();
    delete pFirst;
    delete pSecond;
}
} // namespace
