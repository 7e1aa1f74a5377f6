// Basic trusses: their counts, quantities per production set, storage by
// project format, duplication and their place in the document's list.
#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "project/RCommon.h"
#include "truss/EdgeAngles.h"
#include "truss/TrussAr.h"
#include "trussdata/RBasicTruss.h"
#include "trussdata/TrussType.h"

#include <gtest/gtest.h>

#include <memory>

// Checks the basic truss, which stands in the document's list without a place in the plan, through
// its counts, storage, duplication and chamfer queries. The fixture installs its own document as
// the forced one before a test and withdraws it afterwards. Storage tests set a format version on
// that document, write a truss to memory and read it into a new object, so the differences between
// formats show up as values left at their defaults. Four numbers are kept apart throughout: the
// quantity, the own count, the fixed count and the quantities per production set.
class BasicTruss : public ::testing::Test
{
protected:
    void SetUp() override { vSetForcedDoc(&m_doc); }
    // The document is a member of the fixture and dies with it, so the global pointer to it must
    // be cleared first.
    void TearDown() override { vSetForcedDoc(nullptr); }

    // Stores the truss and loads it into a default-made one, both under nFormat. The format stays
    // set on m_doc after the return.
    std::unique_ptr<CRBasicTruss> pRoundTrip(CRBasicTruss& truss, short nFormat)
    {
        m_doc.m_nFormatVersion = nFormat;
        CMemFile file;
        {
            // The archive buffers its output; leaving this block destroys it and flushes the rest
            // into the file before the reading starts.
            CArchive ar(&file, CArchive::store);
            ar.m_pDocument = &m_doc;
            truss.Serialize(ar);
        }
        // Writing left the position at the end of the file, where a load would find nothing.
        file.SeekToBegin();
        auto pBack = std::make_unique<CRBasicTruss>();
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = &m_doc;
        pBack->Serialize(ar);
        return pBack;
    }

    CKapDoc m_doc;
};

TEST_F(BasicTruss, MadeForADocumentCountsOnce)
{
    CRBasicTruss truss(&m_doc, nGetFlatTypeIndex(0, 0));
    EXPECT_EQ(truss.nGetQuantity(), 1);
    EXPECT_EQ(truss.m_nOwnCount, 1);
    EXPECT_FALSE(truss.bHasFixedCount());
    // -1 stands for "no fixed count", so it can't serve as a count itself.
    EXPECT_EQ(truss.nGetFixedCount(), -1);
    EXPECT_EQ(truss.nGetSetQuantityCount(), 0);
    EXPECT_EQ(truss.nGetCount(), 1);
    EXPECT_EQ(truss.m_bAutoLadderCount, 0);
    EXPECT_TRUE(truss.bIsBasicTruss());
    EXPECT_FALSE(truss.bIsPlaced());
    EXPECT_FALSE(truss.bTransferChamfer());
    // A basic truss ignores this setter: both the query and the field stay 0.
    truss.vSetTypeNoActive(1);
    EXPECT_FALSE(truss.bTypeNoActive());
    EXPECT_EQ(truss.m_bTypeNoActive, 0);
    EXPECT_STREQ(truss.GetRuntimeClass()->m_lpszClassName, "CRBasicTruss");
    EXPECT_EQ(truss.GetRuntimeClass()->m_wSchema, 1u);
    // Made by name, as an archive does it, the object has no document: its own count is 0 instead
    // of 1. The caller owns it.
    CObject* pMade = CRuntimeClass::FromName("CRBasicTruss")->CreateObject();
    auto* pDefault = dynamic_cast<CRBasicTruss*>(pMade);
    ASSERT_NE(pDefault, nullptr);
    EXPECT_EQ(pDefault->m_nOwnCount, 0);
    EXPECT_EQ(pDefault->nGetFixedCount(), -1);
    delete pMade;
}

TEST_F(BasicTruss, FixedCountReplacesTheQuantityButNotThePieces)
{
    CRBasicTruss truss(&m_doc, nGetFlatTypeIndex(0, 0));
    truss.m_nQuantity = 3;
    truss.m_nPlies = 2;
    // The fixed 5 replaces the quantity in nGetCount only. The pieces are still 3 * 2 plies = 6,
    // or 3 when the plies are left out.
    truss.vSetFixedCount(5);
    EXPECT_EQ(truss.nGetCount(), 5);
    EXPECT_EQ(truss.nGetPieceCount(true), 6);
    EXPECT_EQ(truss.nGetPieceCount(false), 3);
    truss.vSetFixedCount(-1);
    EXPECT_FALSE(truss.bHasFixedCount());
    EXPECT_EQ(truss.nGetCount(), 3);
}

TEST_F(BasicTruss, QuantitiesPerProductionSet)
{
    CRBasicTruss truss(&m_doc, nGetFlatTypeIndex(0, 0));
    truss.vSetSetQuantity(2, 4);
    // A set never asked for reads 0 and stays in the map from then on.
    EXPECT_EQ(truss.nGetSetQuantity(7), 0);
    // Two entries: set 2, which was given a quantity, and set 7, which was merely asked for.
    EXPECT_EQ(truss.nGetSetQuantityCount(), 2);
    EXPECT_EQ(truss.nGetQuantity(false, 2), 1);
    // Setting 254 makes nGetQuantity look at the production set. Before it, set 2 gives the plain
    // quantity 1, afterwards its own 4; set 0 stays at 1.
    m_doc.pGetCommon()->vSetInt(254, 1);
    EXPECT_EQ(truss.nGetQuantity(false, 2), 4);
    EXPECT_EQ(truss.nGetQuantity(false, 0), 1);
    EXPECT_FALSE(truss.bUseOwnQuantity());

    CRBasicTruss other(&m_doc, nGetFlatTypeIndex(0, 0));
    CRTrussAr aTrusses;
    // With no truss or a single one there is nothing to differ from, so the answer is true.
    EXPECT_TRUE(CRBasicTruss::bAllSameSetQuantity(3, aTrusses));
    aTrusses.Add(&truss);
    EXPECT_TRUE(CRBasicTruss::bAllSameSetQuantity(3, aTrusses));
    aTrusses.Add(&other);
    truss.vSetSetQuantity(3, 2);
    // The other truss has no entry for set 3 and counts as 0 there, which differs from 2. For set
    // 9 both read 0 and agree.
    EXPECT_FALSE(CRBasicTruss::bAllSameSetQuantity(3, aTrusses));
    EXPECT_TRUE(CRBasicTruss::bAllSameSetQuantity(9, aTrusses));
}

TEST_F(BasicTruss, StoredCountsFollowTheProjectFormat)
{
    CRBasicTruss truss(&m_doc, nGetFlatTypeIndex(0, 0));
    truss.m_nOwnCount = 4;
    truss.vSetFixedCount(8);
    truss.vSetSetQuantity(1, 6);
    truss.vSetSetQuantity(3, 2);
    // The formats lie on both sides of two limits: the fixed count is stored from 273 on, the set
    // quantities from 355 on. Below them the loaded truss keeps -1 and an empty map, while the own
    // count survives in all five.
    struct Case
    {
        short nFormat;
        int nFixed;
        INT_PTR nSets;
    } cases[] = {{272, -1, 0}, {273, 8, 0}, {354, 8, 0}, {355, 8, 2}, {589, 8, 2}};
    for (const Case& c : cases)
    {
        auto pBack = pRoundTrip(truss, c.nFormat);
        EXPECT_EQ(pBack->m_nOwnCount, 4) << c.nFormat;
        EXPECT_EQ(pBack->nGetFixedCount(), c.nFixed) << c.nFormat;
        EXPECT_EQ(pBack->nGetSetQuantityCount(), c.nSets) << c.nFormat;
    }
    // The loop compared only the number of sets; this checks that each quantity returns under its
    // own set number.
    auto pBack = pRoundTrip(truss, 589);
    EXPECT_EQ(pBack->nGetSetQuantity(1), 6);
    EXPECT_EQ(pBack->nGetSetQuantity(3), 2);
}

TEST_F(BasicTruss, QuantityAfterReadingComesFromTheStoredRecordOfItsMark)
{
    CRBasicTruss truss(&m_doc, nGetFlatTypeIndex(0, 0));
    truss.m_strMark = "T4";
    truss.m_nOwnCount = 6;
    CRTruss record;
    // Differs from the truss's mark in case only and must still be found.
    record.m_strMark = "t4";
    record.m_nQuantity = 9;
    record.m_bTypeNoActive = 1;
    CRTrussAr aStored;
    m_doc.m_nFormatVersion = 300;
    truss.vResolveLinks(&m_doc, &aStored);
    // At format 300 the quantity comes from the stored record; without a record of that mark it
    // becomes -1.
    EXPECT_EQ(truss.nGetQuantity(), -1);
    aStored.Add(&record);
    truss.vResolveLinks(&m_doc, &aStored);
    EXPECT_EQ(truss.nGetQuantity(), 9);
    // At this older format the record's quantity of 9 is passed over. Its m_bTypeNoActive decides
    // instead: 1 takes the truss's own count of 6, 0 gives -1.
    m_doc.m_nFormatVersion = 249;
    truss.vResolveLinks(&m_doc, &aStored);
    EXPECT_EQ(truss.nGetQuantity(), 6);
    record.m_bTypeNoActive = 0;
    truss.vResolveLinks(&m_doc, &aStored);
    EXPECT_EQ(truss.nGetQuantity(), -1);
}

TEST_F(BasicTruss, DuplicateKeepsQuantitiesButNotItsCounts)
{
    CRBasicTruss truss(&m_doc, nGetFlatTypeIndex(3, 0));
    truss.m_strMark = "PL2";
    truss.m_nQuantity = 7;
    truss.m_nPlies = 2;
    truss.vSetFixedCount(3);
    truss.vSetSetQuantity(2, 5);
    CRObAr aOld, aNew;
    // The copy belongs to the caller; the last check shows that duplicating doesn't enter it into
    // the document's list.
    std::unique_ptr<CRObject> pCopy(truss.pDuplicate(m_doc, aOld, aNew));
    auto* pDuplicate = dynamic_cast<CRBasicTruss*>(pCopy.get());
    ASSERT_NE(pDuplicate, nullptr);
    EXPECT_EQ(pDuplicate->m_strMark, "PL2");
    EXPECT_EQ(pDuplicate->m_Type, CRTrussType(3, 0));
    EXPECT_EQ(pDuplicate->m_nPlies, 2);
    EXPECT_EQ(pDuplicate->nGetQuantity(), 7);
    EXPECT_EQ(pDuplicate->nGetSetQuantity(2), 5);
    EXPECT_EQ(pDuplicate->m_nOwnCount, 0);
    EXPECT_FALSE(pDuplicate->bHasFixedCount());
    EXPECT_EQ(m_doc.pGetBasicTrussAr()->GetSize(), 0);
}

TEST_F(BasicTruss, TheDocumentListHoldsItUntilItIsRemoved)
{
    auto* pFirst = new CRBasicTruss(&m_doc, nGetFlatTypeIndex(0, 0));
    auto* pSecond = new CRBasicTruss(&m_doc, nGetFlatTypeIndex(0, 1));
    pFirst->vAdd(&m_doc);
    pSecond->vAdd(&m_doc);
    // Basic trusses are missing from the list of placed ones but appear in the list of all.
    EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 0);
    ASSERT_EQ(m_doc.pGetAllTrussAr()->GetSize(), 2);
    pFirst->vRemove(&m_doc);
    ASSERT_EQ(m_doc.pGetBasicTrussAr()->GetSize(), 1);
    EXPECT_EQ(m_doc.pGetBasicTrussAr()->GetAt(0), pSecond);
    // vRemove only takes the truss out of the list, so it is deleted here, while pSecond stays
    // with the document.
    delete pFirst;
}

TEST_F(BasicTruss, TypeCodeAndCommands)
{
    CRBasicTruss basic(&m_doc, nGetFlatTypeIndex(3, 0));
    basic.m_Type = CRTrussType(3, 2);
    CRTruss placed(&m_doc, nGetFlatTypeIndex(3, 0));
    placed.m_Type = CRTrussType(3, 2);
    // The trailing 1 tells a basic truss from a placed one of the same type.
    EXPECT_EQ(basic.GetTypeCode(), "3,2,1");
    EXPECT_EQ(placed.GetTypeCode(), "3,2");
    EXPECT_FALSE(basic.bCommandEnabled(33078));
    EXPECT_FALSE(basic.bCommandEnabled(33079));
    // These commands don't depend on the truss being basic, so both objects must give the same
    // answer.
    for (UINT nCommand : {33049u, 33050u, 32795u})
        EXPECT_EQ(basic.bCommandEnabled(nCommand), placed.bCommandEnabled(nCommand)) << nCommand;
}

TEST_F(BasicTruss, WithoutAPlanEveryEndIsSquareAndCountsAreTheQuantity)
{
    CRBasicTruss truss(&m_doc, nGetFlatTypeIndex(0, 4));
    truss.m_nQuantity = 4;
    CRCommon common;
    CREdgeAngles record;
    // Run before each call, so that square values left by the previous call can't pass for a
    // result of the next one.
    auto vSkew = [&]() {
        record.m_dFront = 30.0;
        record.m_dBack = 60.0;
        record.m_dApexDist = 12.0;
        record.m_bHasApexDist = 1;
    };
    auto bSquare = [&]() {
        return record.m_dFront == 90.0 && record.m_dBack == 90.0 && record.m_dApexDist == 0.0 &&
               record.m_bHasApexDist == 0;
    };
    vSkew();
    EXPECT_TRUE(truss.bChamferAtRoofLine0(common, nullptr, record) && bSquare());
    vSkew();
    EXPECT_TRUE(truss.bChamferAtRoofLine1(common, nullptr, record) && bSquare());
    vSkew();
    EXPECT_TRUE(truss.bChamferMainEnd(1, &record) && bSquare());
    // The record is optional at the main end.
    EXPECT_TRUE(truss.bChamferMainEnd(0, nullptr));
    vSkew();
    EXPECT_TRUE(truss.bChamferHipEnd(&m_doc, 0, record) && bSquare());
    vSkew();
    EXPECT_TRUE(truss.bChamferEdges(&m_doc, record) && bSquare());
    vSkew();
    EXPECT_TRUE(truss.bChamferEdgesToPoint(&m_doc, record) && bSquare());
    vSkew();
    EXPECT_TRUE(truss.bChamferEdgesToLinked(common, record) && bSquare());
    vSkew();
    EXPECT_TRUE(truss.bChamferPlankEnd(1, record) && bSquare());
    vSkew();
    EXPECT_TRUE(truss.bChamferToRoofLine(&m_doc, record) && bSquare());
    // Both counts equal the quantity of 4 set above, as there is no plan to tell one piece from
    // another.
    EXPECT_EQ(truss.bChamferFromFile(&m_doc), 4);
    EXPECT_EQ(truss.nCheckEqualChamfers(&m_doc, nullptr), 4);
    EXPECT_EQ(truss.dGetSpan(), 0.0);
    EXPECT_EQ(truss.dGetHipRaftBC(), 0.0);
    EXPECT_EQ(truss.nGetWebType(), -1);
}
