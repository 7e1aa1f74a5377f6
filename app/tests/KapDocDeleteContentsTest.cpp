// Emptying a document deletes its wall types and forgets the current one,
// which pointed into them, and drops the drawing sheets' instruction values.
#include "app/KapDoc.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "truss/TrussPair.h"
#include "trussdata/RFormats.h"
#include "views/RInsertTools.h"
#include "walls/RWallType.h"
#include "drawing/RLine.h"
#include "core/R3DDrawingObject.h"
#include "drawing/RPolygon.h"

namespace {

// Checks what a document deletes, clears or keeps when it is emptied or destroyed, by counting
// destructor runs and looking at its arrays afterwards. Objects are made with new and handed to
// the document, which owns them from then on, so the tests do not delete them. The counters are
// global because they must outlive the counted objects, and a test sets them to zero before the
// step it measures.
int g_nDeletedWallTypes = 0;

class CCountedWallType : public CRWallType
{
public:
    // The document holds CRWallType pointers, so this count depends on the virtual destructor of
    // the base class.
    ~CCountedWallType() override { ++g_nDeletedWallTypes; }
};

int g_nDeletedLines = 0;

class CCountedLine : public CRLine
{
public:
    ~CCountedLine() override { ++g_nDeletedLines; }
};

class KapDocDeleteContentsTest : public RuntimeDrivesTest
{
};

TEST_F(KapDocDeleteContentsTest, WallTypesAreDeletedAndTheCurrentOneCleared)
{
    CKapDoc doc;
    CRWallType* pFirst = new CCountedWallType;
    doc.pGetWallTypeAr()->Add(pFirst);
    doc.pGetWallTypeAr()->Add(new CCountedWallType);
    doc.vSetCurrentWallType(pFirst);
    g_nDeletedWallTypes = 0;

    doc.DeleteContents();

    EXPECT_EQ(g_nDeletedWallTypes, 2);
    EXPECT_EQ(doc.pGetWallTypeAr()->GetSize(), 0);
    EXPECT_EQ(doc.pGetCurrentWallType(), nullptr);
}

TEST_F(KapDocDeleteContentsTest, TheInstructionValuesOfTheOldProjectsSheetsGo)
{
    CKapDoc doc;
    // The instruction values are reached through a free function and not through the document, so
    // they would carry over to the next project unless emptying clears them.
    pGetInstr()->vSetInstr(3, 42);
    doc.DeleteContents();
    int nValue = 0;
    EXPECT_FALSE(pGetInstr()->bGetInstr(3, nValue)) << "still " << nValue;
}

TEST_F(KapDocDeleteContentsTest, TheTemplatesKeepTheirStyleAndLoseTheirOutline)
{
    CKapDoc doc;
    CRPolygon* aTemplates[] = {doc.pGetDefaultPolygon(), doc.pGetDefault3DDrawingObject()};
    for (CRPolygon* pTemplate : aTemplates)
    {
        pTemplate->m_aPnts.Add(CGPoint(1, 2));
        pTemplate->m_nLineType = 3;
    }
    doc.DeleteContents();
    for (CRPolygon* pTemplate : aTemplates)
    {
        EXPECT_EQ(pTemplate->m_aPnts.GetSize(), 0);
        EXPECT_EQ(pTemplate->m_nLineType, 3);
    }
}

namespace
{
// A gable 2000 high levelled on itself, room enough for a top hat.
class CTopHatGable : public CRTruss
{
public:
    CTopHatGable(CKapDoc* pDoc, int nType) : CRTruss(pDoc, nType) { m_bSupportLevelRelative = 1; }
    // Replaces the computed supports with two sides that meet at the apex: from x 0 to x 4000
    // rising to 2000, then back down to 0 at x 8000. The apex is listed twice, once for each side.
    void vGetEndSupports(CKapDoc*, CGPointArray& aPnts, int) override
    {
        aPnts.RemoveAll();
        for (const CGPoint& p : {CGPoint(0, 0, 0), CGPoint(4000, 0, 2000), CGPoint(4000, 0, 2000), CGPoint(8000, 0, 0)})
            aPnts.Add(p);
    }
};
} // namespace

TEST_F(KapDocDeleteContentsTest, TopHatsLeaveTheDocumentBeforeTheTrussesTheyStandOnAndNothingIsDeletedTwice)
{
    CKapDoc doc;
    vSetForcedDoc(&doc);
    doc.vSetCommonReal(55, 500.0);
    auto* pFirst = new CTopHatGable(&doc, doc.pGetFormats()->nGetFlatIndex(0, 0));
    pFirst->m_Pnt[1] = CGPoint(8000, 0, 0);
    doc.pGetTrussAr()->Add(pFirst);
    auto* pPlain = new CTopHatGable(&doc, doc.pGetFormats()->nGetFlatIndex(0, 0));
    pPlain->m_Pnt[0] = CGPoint(0, 1200, 0);
    doc.pGetTrussAr()->Add(pPlain);
    pFirst->vCreatePair(&doc, "TH1");
    ASSERT_NE(pFirst->pGetPair(), nullptr);
    // Two trusses were added by hand; the third is the top hat that vCreatePair put into the same
    // array.
    ASSERT_EQ(doc.pGetTrussAr()->GetSize(), 3);

    doc.vDeleteSecondTrusses(*doc.pGetTrussAr());
    ASSERT_EQ(doc.pGetTrussAr()->GetSize(), 2);
    EXPECT_EQ(doc.pGetTrussAr()->GetAt(0), pFirst);
    EXPECT_EQ(doc.pGetTrussAr()->GetAt(1), pPlain);
    // The pair object stays with its first truss and loses just the pointer to the deleted second
    // one.
    ASSERT_NE(pFirst->pGetPair(), nullptr);
    EXPECT_EQ(pFirst->pGetPair()->pGetSecond(), nullptr);

    // Emptying a document with a pair in it (ASan would see a second delete).
    pPlain->m_Pnt[1] = CGPoint(8000, 1200, 0);
    pPlain->vCreatePair(&doc, "TH2");
    ASSERT_EQ(doc.pGetTrussAr()->GetSize(), 3);
    doc.DeleteContents();
    EXPECT_EQ(doc.pGetTrussAr()->GetSize(), 0);
    // The forced document points to a local, so it is cleared before that local goes out of scope.
    vSetForcedDoc(nullptr);
}

TEST_F(KapDocDeleteContentsTest, ADocumentThatGoesWithoutBeingClosedTakesItsObjectsAlong)
{
    g_nDeletedWallTypes = 0;
    g_nDeletedLines = 0;
    {
        // The inner block ends the document's life without DeleteContents, so the counts below
        // come from its destructor alone.
        CKapDoc doc;
        doc.pGetWallTypeAr()->Add(new CCountedWallType);
        doc.pGetDrawingList(0)->AddTail(new CCountedLine);
        doc.pGetBackgroundList()->AddTail(new CCountedLine);
    }
    EXPECT_EQ(g_nDeletedWallTypes, 1);
    EXPECT_EQ(g_nDeletedLines, 2) << "the plan's line and the background's";

    // Closing empties first; the document's own end then deletes nothing twice.
    g_nDeletedLines = 0;
    {
        CKapDoc doc;
        doc.pGetDrawingList(0)->AddTail(new CCountedLine);
        doc.DeleteContents();
        EXPECT_EQ(g_nDeletedLines, 1);
    }
    // The count is still 1 after the destructor ran, so the emptied list kept no pointer to the
    // deleted line.
    EXPECT_EQ(g_nDeletedLines, 1);
}

} // namespace
