// The dimension lines that belong to a set of objects: every measure point
// must refer to one of them; lines already collected are not taken twice.
#include "app/KapDoc.h"
#include "core/RID.h"
#include "core/RMeasObj.h"
#include "drawing/RMLine.h"
#include "drawing/RMPoint.h"
#include "platform/afx/AfxColl.h"
#include "runtime/AppUtils.h"

#include <gtest/gtest.h>

namespace {

CRMLine* NewLine(std::initializer_list<CRMeasObj*> objects)
{
    auto* pLine = new CRMLine;
    for (CRMeasObj* pObject : objects)
        pLine->vAddMPoint(new CRMPointEnd(new CRIDRectangle(pObject, 0)));
    return pLine;
}

TEST(DimLineCollect, LinesWhoseEveryPointRefersToTheSet)
{
    CRMeasObj wall, truss, other;
    CKapDoc doc;
    vSetForcedDoc(&doc);
    CRMLine* pBoth = NewLine({&wall, &truss});
    CRMLine* pMixed = NewLine({&wall, &other});
    CRMLine* pEmpty = NewLine({});
    CRMLine* pForeign = NewLine({&other});
    for (CRMLine* p : {pBoth, pMixed, pEmpty, pForeign})
        doc.pGetMLineAr()->Add(p);

    CObArray set;
    set.Add(&wall);
    set.Add(&truss);
    CObArray lines;
    lines.Add(pBoth);
    EXPECT_EQ(nCollectDimLinesOf(set, lines), 1);
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_EQ(lines.GetAt(1), pEmpty);
    EXPECT_EQ(nCollectDimLinesOf(set, lines), 0);

    vSetForcedDoc(nullptr);
    CObArray none;
    EXPECT_EQ(nCollectDimLinesOf(set, none), 0);
    // The lines go here, before the measured objects; the document deletes what it holds.
    doc.pGetMLineAr()->RemoveAll();
    for (CRMLine* p : {pBoth, pMixed, pEmpty, pForeign})
        delete p;
}

} // namespace
