#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "app/KapDoc.h"
#include "core/RArc.h"
#include "core/RCircle.h"
#include "core/RID.h"
#include "core/RIndex.h"
#include "core/RMeasObj.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "drawing/REllipse.h"
#include "drawing/RIDPolygon.h"
#include "roof/RRoofSurface.h"
#include "truss/Truss.h"
#include "views/RModelViewPort.h"
#include "walls/ROpening.h"
#include "walls/RWall.h"

namespace
{
// A rectangle whose corners its references answer.
class CKvTestRect : public CRMeasObj, public CRRectangleBase
{
    DECLARE_SERIAL(CKvTestRect)
public:
    CKvTestRect() = default;
    CKvTestRect(double dWidth, double dHeight) : m_dWidth(dWidth), m_dHeight(dHeight) {}
    CGPoint GetCornerPnt(int n) override
    {
        const CGPoint a[] = {{0, 0}, {m_dWidth, 0}, {m_dWidth, m_dHeight}, {0, m_dHeight}};
        return a[n & 3];
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_dWidth << m_dHeight;
        else
            ar >> m_dWidth >> m_dHeight;
    }
    double m_dWidth = 0.0;
    double m_dHeight = 0.0;
};
IMPLEMENT_SERIAL(CKvTestRect, CRMeasObj, 1)

// Measures a rectangle's corner, as a dimension line's measure point does.
class CKvTestHolder : public CRObject
{
    DECLARE_SERIAL(CKvTestHolder)
public:
    CKvTestHolder() : m_pRef(new CRIDRectangle) {}
    CKvTestHolder(CRMeasObj* pRect, int nCorner) : m_pRef(new CRIDRectangle(pRect, nCorner)) {}
    // A copy's reference is a clone; vUpdateRefs re-points it.
    CKvTestHolder(const CKvTestHolder& src) : CRObject(src), m_pRef(src.m_pRef->pClone()) {}
    ~CKvTestHolder() override { delete m_pRef; }
    void Serialize(CArchive& ar) override { m_pRef->vSerializeAndRegister(ar); }
    void vUpdateRefs(CObArray& aOld, CObArray& aNew) override { m_pRef->vRemap(aOld, aNew); }
    CRID* m_pRef;
};
IMPLEMENT_SERIAL(CKvTestHolder, CObject, 1)

std::vector<BYTE> aStore(CObArray& a)
{
    CKapDoc doc;
    doc.m_nFormatVersion = 600;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        a.Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> aBytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(aBytes.data(), (UINT)aBytes.size());
    return aBytes;
}

void vLoad(std::vector<BYTE> aBytes, CObArray& a)
{
    CKapDoc doc;
    doc.m_nFormatVersion = 600;
    CMemFile file(aBytes.data(), (UINT)aBytes.size());
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    a.Serialize(ar);
}
} // namespace

TEST(RReference, GraphWithSharedObjectsRoundTrips)
{
    CKvTestRect rect(40, 30);
    CKvTestHolder h1(&rect, 2), h2(&rect, 0);
    EXPECT_EQ(rect.nGetRefCount(), 2);
    CRObAr a;
    a.Add(&rect);
    a.Add(&h1);
    a.Add(&h2);
    a.Add(&rect);

    CRObAr b;
    vLoad(aStore(a), b);
    ASSERT_EQ(b.GetSize(), 4);
    // Stored twice, the rectangle comes back once.
    EXPECT_EQ(b[0], b[3]);
    auto* pRect = dynamic_cast<CKvTestRect*>(b[0]);
    auto* pH1 = dynamic_cast<CKvTestHolder*>(b[1]);
    auto* pH2 = dynamic_cast<CKvTestHolder*>(b[2]);
    ASSERT_TRUE(pRect && pH1 && pH2);
    EXPECT_EQ(pRect->m_dWidth, 40.0);
    EXPECT_EQ(pH1->m_pRef->pGetObject(), pRect);
    EXPECT_EQ(pH2->m_pRef->pGetObject(), pRect);
    EXPECT_EQ(pRect->nGetRefCount(), 2);
    CGPoint p;
    pH1->m_pRef->GetPnt(p);
    EXPECT_EQ(p.x, 40.0);
    EXPECT_EQ(p.y, 30.0);

    // The rectangle goes first: its references stay, empty.
    delete pRect;
    EXPECT_FALSE(pH1->m_pRef->bIsValid());
    EXPECT_FALSE(pH2->m_pRef->bIsValid());
    delete pH1;
    delete pH2;
    EXPECT_EQ(rect.nGetRefCount(), 2);
}

TEST(RReference, ReadingAnotherClassAsTheObjectFails)
{
    CKvTestHolder holder;
    holder.m_pRef->vSetObject(reinterpret_cast<CRMeasObj*>(new CRSelAr));
    CObject* pWrong = holder.m_pRef->pGetObject();
    CRObAr a;
    a.Add(&holder);
    const auto aBytes = aStore(a);
    holder.m_pRef->vSetObject(nullptr);
    delete reinterpret_cast<CRSelAr*>(pWrong);

    CRObAr b;
    bool bThrown = false;
    try
    {
        vLoad(aBytes, b);
    }
    catch (CArchiveException* e)
    {
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
}

TEST(RReference, CopiesRePointIntoTheCopiedSet)
{
    CKvTestRect rect(10, 10), rectCopy(10, 10);
    CKvTestHolder holder(&rect, 1);
    CKvTestHolder holderCopy(holder);
    // A rectangle reference's clone registers at once, with the old rectangle.
    EXPECT_EQ(rect.nGetRefCount(), 2);
    CRObAr aOld, aNew;
    aOld.Add(&rect);
    aOld.Add(&holder);
    aNew.Add(&rectCopy);
    aNew.Add(&holderCopy);
    holderCopy.vUpdateRefs(aOld, aNew);
    EXPECT_EQ(holderCopy.m_pRef->pGetObject(), &rectCopy);
    EXPECT_EQ(rectCopy.nGetRefCount(), 1);
    EXPECT_EQ(rect.nGetRefCount(), 1);
    EXPECT_EQ(rect.pGetRef(0), holder.m_pRef);

    // Copied without its rectangle, a holder's reference becomes empty.
    CKvTestHolder lone(holder);
    CRObAr aOnlyHolder, aOnlyCopy;
    aOnlyHolder.Add(&holder);
    aOnlyCopy.Add(&lone);
    lone.vUpdateRefs(aOnlyHolder, aOnlyCopy);
    EXPECT_FALSE(lone.m_pRef->bIsValid());
    EXPECT_EQ(rect.nGetRefCount(), 1);

    rect.vAddRef(holder.m_pRef);
    EXPECT_EQ(rect.nGetRefCount(), 1);
}

TEST(RReference, IndexesResolveIntoTheActiveDocument)
{
    CKapDoc doc;
    CKvTestRect truss, wall;
    doc.pGetTrussAr()->Add(&truss);
    doc.pGetWallAr()->Add(&wall);
    doc.pGetRichTextAr()->Add(&wall);

    struct Case { short nKind; short nIndex; CObject* pExpected; };
    const Case aCases[] = {
        {-1, -1, nullptr}, {1, 0, &truss}, {0, 0, &wall}, {1, 1, nullptr}, {1, -1, nullptr},
        {4, 0, nullptr}, {9, 0, nullptr}, {12, 0, nullptr},
        // A rich-text slot holding another class resolves to nothing.
        {3, 0, nullptr},
    };
    CRIndex none(1, 0);
    EXPECT_EQ(none.pGetObject(), nullptr);
    vSetForcedDoc(&doc);
    for (const Case& c : aCases)
    {
        CRIndex index(c.nKind, c.nIndex);
        EXPECT_EQ(index.pGetObject(), c.pExpected) << c.nKind << "/" << c.nIndex;
    }
    vSetForcedDoc(nullptr);
    CRIndex index;
    EXPECT_EQ(index.nGetIndexKind(), 1);
    // The rectangles are the test's own; the document deletes what it holds.
    doc.pGetTrussAr()->RemoveAll();
    doc.pGetWallAr()->RemoveAll();
    doc.pGetRichTextAr()->RemoveAll();
}

namespace
{
// Follows one kind of reference through its object's life: empty, bound,
// and left behind when the object goes first.
template <class TKind>
void vCheckKindFollowsItsObject(const char* pszKind)
{
    SCOPED_TRACE(pszKind);
    // The kinds whose object is all they need answer with the one rule of
    // the base, not each with its own copy of it.
    EXPECT_TRUE((std::is_same_v<decltype(&TKind::bIsValid), bool (CRID::*)()>)) << "its own copy of the rule";
    TKind ref;
    EXPECT_FALSE(ref.bIsValid()) << "empty";
    {
        // Any measurable object counts: the rule asks only that one is there.
        CKvTestRect object(10, 10);
        ref.vSetObject(&object);
        object.vAddRef(&ref);
        EXPECT_TRUE(ref.bIsValid()) << "bound";
    }
    EXPECT_FALSE(ref.bIsValid()) << "its object destroyed";
}
} // namespace

TEST(RReference, EveryPlainKindIsValidWhileItsObjectLives)
{
    vCheckKindFollowsItsObject<CRIDArc>("arc");
    vCheckKindFollowsItsObject<CRIDCircle>("circle");
    vCheckKindFollowsItsObject<CRIDEllipse>("ellipse");
    vCheckKindFollowsItsObject<CRIDModelViewPort>("model viewport");
    vCheckKindFollowsItsObject<CRIDOpening>("opening");
    vCheckKindFollowsItsObject<CRIDPolygon>("polygon");
    vCheckKindFollowsItsObject<CRIDRectangle>("rectangle");
    vCheckKindFollowsItsObject<CRIDRoofSurface>("roof surface");
    vCheckKindFollowsItsObject<CRIDTruss>("truss");
    vCheckKindFollowsItsObject<CRIDWall>("wall");
}
