// Where the reported supports of a truss lie on the layout, whether a manual
// carrier still meets its support, and whether the loads reaching a truss
// moved since it was designed.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "loads/LoadStageIndex.h"
#include "loads/RSupportRecord.h"
#include "loads/RTrussAuxData.h"
#include "loads/tests/LoadsTestSupport.h"
#include "truss/Truss.h"

#include <filesystem>
#include <memory>
#include <initializer_list>
#include <optional>

namespace
{
// Checks where a truss's design supports lie on the layout, which manual carriers stay valid, and
// when arriving loads count as changed. Each test starts from one source truss along x from 0 to
// 6000, gives it support texts where needed and adds further trusses as carriers or neighbours.
// Manual entries pair a support index with a carrier, and the checks move, keep or drop them. The
// later tests use the same auxiliary data to see what a duplicate keeps, when a time case list
// counts as changed and what a geometry update invalidates. The source is added first, so it has
// index 0 in the document's list.
class SupportPositionsTest : public LoadsPageTest
{
protected:
    void SetUp() override
    {
        LoadsPageTest::SetUp();
        std::filesystem::create_directories(DrivePath("d/jobs/house"));
        m_doc->SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
        m_pSource = pAddTruss("S", CGPoint(0, 0, 2400), CGPoint(6000, 0, 2400));
    }
    CRTruss* pAddTruss(const char* pszMark, const CGPoint& p0, const CGPoint& p1)
    {
        return pAddLoadTestTruss(m_doc.get(), pszMark, p0, p1);
    }
    // Replaces the named truss's result with one support per text. A text starts with a flag, then
    // gives station, level offset and width; the default variant of -1 leaves the result without
    // one.
    void vSetSupports(const char* pszName, std::initializer_list<const char*> texts, int nVariant = -1)
    {
        vSetLoadTestSupports(m_doc.get(), pszName, texts, nVariant);
    }
    // The entry's point is not set here; vUpdatePosition or vCheckManualTransfers has to fill it
    // from the support. A null carrier is allowed.
    CRTransferData Manual(int nIndex, CRTruss* pCarrier)
    {
        CRTransferData entry;
        entry.m_nIndex = nIndex;
        entry.m_pObject = pCarrier;
        return entry;
    }
    CRTruss* m_pSource = nullptr;
};
} // namespace

TEST_F(SupportPositionsTest, TransferringSupportsArePlacedOnTheLoadLine)
{
    // Five supports, of which the first and last qualify. The second is out for its sixth value 4,
    // the third for its leading -1 and the fourth for the 0 in fifth place.
    vSetSupports("S", {"1,100,-20,90,2", "1,3000,0,90,2,4", "-1,4000,0,90,2", "1,5000,0,90,0", "1,5900,10,120,2"});
    CArray<CRTruss::CRSupportPos, const CRTruss::CRSupportPos&> aAll;
    m_pSource->vGetDesignSupports(m_doc.get(), 0, aAll);
    ASSERT_EQ(aAll.GetSize(), 2) << "kind 4, no reference and not transferring are left out";
    CGPoint o;
    // Two origins are in play: the level offset counts from this design origin, the station from
    // GetStationOrigin.
    m_pSource->GetDesignOrigin(o, 1, -1);
    EXPECT_EQ(aAll[0].m_nIndex, 0);
    EXPECT_NEAR(aAll[0].m_Pnt.x, m_pSource->GetStationOrigin().x + 100, 1e-6);
    EXPECT_NEAR(aAll[0].m_Pnt.y, 0, 1e-6);
    EXPECT_NEAR(aAll[0].m_Pnt.z, o.z - 20, 1e-6);
    // The index is the place in the full result, not in the filtered list, so that manual entries
    // naming a support by index still find it.
    EXPECT_EQ(aAll[1].m_nIndex, 4);
    EXPECT_DOUBLE_EQ(aAll[1].m_dWidth, 120);

    // Supports without a variant pass every filter.
    for (int nFilter : {1, 2})
    {
        CArray<CRTruss::CRSupportPos, const CRTruss::CRSupportPos&> a;
        m_pSource->vGetDesignSupports(m_doc.get(), nFilter, a);
        EXPECT_EQ(a.GetSize(), 2) << nFilter;
    }
    // With variant 15 the same support passes filter 1 but not filter 2, unlike the supports above
    // that have no variant.
    vSetSupports("S", {"1,100,-20,90,2"}, 15);
    CArray<CRTruss::CRSupportPos, const CRTruss::CRSupportPos&> aCeiling, aRafter;
    m_pSource->vGetDesignSupports(m_doc.get(), 1, aCeiling);
    m_pSource->vGetDesignSupports(m_doc.get(), 2, aRafter);
    EXPECT_EQ(aCeiling.GetSize(), 1);
    EXPECT_EQ(aRafter.GetSize(), 0);

    CArray<CRTruss::CRSupportPos, const CRTruss::CRSupportPos&> aNone;
    // An empty result must give an empty list, not an error.
    vSetSupports("S", {});
    m_pSource->vGetDesignSupports(m_doc.get(), 0, aNone);
    EXPECT_EQ(aNone.GetSize(), 0);
}

TEST_F(SupportPositionsTest, ManualCarrierMustMeetItsSupport)
{
    vSetSupports("S", {"1,100,0,90,2", "1,3000,0,90,2,4"});
    // The support's footprint reaches 45 either side of it.
    const double x0 = m_pSource->GetStationOrigin().x + 100;
    struct Row
    {
        const char* pszName;
        double dCarrierX;
        int nIndex;
        bool bValid;
    } rows[] = {
        {"crossing the support", x0, 0, true},
        // The carrier's near face lies 82.5 and then 132.5 beyond it.
        {"missing it by less than 100", x0 + 150, 0, true},
        {"missing it by more than 100", x0 + 200, 0, false},
        {"support not transferring", 3000, 1, false},
        {"support the result lacks", x0, 5, false},
    };
    for (const Row& r : rows)
    {
        // These carriers stay in the document after the loop; the one from the first row, which
        // crosses the support, is fetched again below.
        CRTruss* pCarrier = pAddTruss("C", CGPoint(r.dCarrierX, -2000, 2400), CGPoint(r.dCarrierX, 2000, 2400));
        CRTransferData entry = Manual(r.nIndex, pCarrier);
        EXPECT_EQ(entry.bIsValid(m_doc.get(), m_pSource), r.bValid) << r.pszName;
    }
    // Without a carrier nothing is compared: index 3 is accepted although the result has only two
    // supports.
    EXPECT_TRUE(Manual(3, nullptr).bIsValid(m_doc.get(), m_pSource)) << "an entry without carrier";

    // Index 0 is the source, so 1 is the carrier added for the first row.
    CRTruss* pCarrier = m_doc->pGetTrussAr()->pGetTruss(1);
    CRTransferData entry = Manual(0, pCarrier);
    entry.vUpdatePosition(m_doc.get(), m_pSource);
    EXPECT_NEAR(entry.m_Pnt.x, x0, 1e-6);
    EXPECT_NEAR(entry.m_Pnt.y, 0, 1e-6);
}

TEST_F(SupportPositionsTest, ParallelCarrierTakesTheLoadAtTheSupport)
{
    vSetSupports("S", {"1,100,0,90,2", "1,2500,0,90,2"});
    CRTruss* pBeside = pAddTruss("B", CGPoint(0, 60, 2400), CGPoint(6000, 60, 2400));
    CGPoint p;
    // The two lines never cross, so there is no intersection to take. The point comes from support
    // 1 on the source's own line, at y = 0 and not at the neighbour's 60.
    m_pSource->GetBearingPnt(p, m_doc.get(), pBeside, 1);
    EXPECT_NEAR(p.x, m_pSource->GetStationOrigin().x + 2500, 1e-6);
    EXPECT_NEAR(p.y, 0, 1e-6);
    // Turned the other way it still runs alongside.
    CRTruss* pReversed = pAddTruss("R", CGPoint(6000, -60, 2400), CGPoint(0, -60, 2400));
    m_pSource->GetBearingPnt(p, m_doc.get(), pReversed, 0);
    EXPECT_NEAR(p.x, m_pSource->GetStationOrigin().x + 100, 1e-6);
    // Starts away from zero, so the checks prove that an index without a support clears the point
    // instead of leaving it as it was.
    CGPoint q(1, 1, 1);
    m_pSource->GetBearingPnt(q, m_doc.get(), pBeside, 7);
    EXPECT_EQ(q.x, 0.0);
    EXPECT_EQ(q.y, 0.0);
    EXPECT_EQ(q.z, 0.0);
}

TEST_F(SupportPositionsTest, ManualTransfersAreCheckedAtEveryUpdate)
{
    vSetSupports("S", {"1,100,0,90,2", "1,5900,0,90,2"});
    const double x0 = m_pSource->GetStationOrigin().x;
    CRTruss* pNear = pAddTruss("C1", CGPoint(x0 + 100, -2000, 2400), CGPoint(x0 + 100, 2000, 2400));
    CRTruss* pFar = pAddTruss("C2", CGPoint(x0 + 3000, -2000, 2400), CGPoint(x0 + 3000, 2000, 2400));
    // A carrier that meets the support as well as pNear but is no longer in
    // the document's list.
    std::unique_ptr<CRTruss> pGone(pAddTruss("C3", CGPoint(x0 + 100, -2000, 2400), CGPoint(x0 + 100, 2000, 2400)));
    // Taking it off the list does not destroy it, so the unique_ptr remains its owner and the
    // pointer in the entry stays usable for comparison.
    m_doc->pGetTrussAr()->RemoveAt(m_doc->pGetTrussAr()->GetSize() - 1);
    CRTrussAuxData* pAux = m_pSource->pGetAuxData();
    // Checked by itself, and inside the stage over the whole array, which
    // knows the array's trusses from its start.
    for (const bool bInStage : {false, true})
    {
        SCOPED_TRACE(bInStage ? "in the stage" : "by itself");
        // Both passes share the same auxiliary data, and the check removes entries, so the list is
        // built afresh each time.
        pAux->m_aManual.RemoveAll();
        pAux->m_aManual.Add(Manual(0, pNear));
        pAux->m_aManual.Add(Manual(0, pGone.get()));
        // The result has supports 0 and 1 only, so index 2 names none, even though its carrier
        // would meet support 0.
        pAux->m_aManual.Add(Manual(2, pNear));
        // This carrier stands at 3000 and support 1 at 5900, far more than the 100 allowed between
        // them.
        pAux->m_aManual.Add(Manual(1, pFar));
        pAux->m_aManual.Add(Manual(1, nullptr));
        // A carrier meeting the support that leaves the list after the stage
        // began is gone all the same.
        std::unique_ptr<CRTruss> pLeft(pAddTruss("C4", CGPoint(x0 + 100, -2000, 2400), CGPoint(x0 + 100, 2000, 2400)));
        pAux->m_aManual.Add(Manual(0, pLeft.get()));
        // Declared after pLeft, so it is destroyed before that truss at the end of each pass.
        std::optional<CRLoadStageIndex> stage;
        if (bInStage)
            stage.emplace(0, *m_doc->pGetTrussAr());
        // Must come after the stage has been set up: the index then still knows C4 while the
        // document's list does not, and the list has to decide.
        m_doc->pGetTrussAr()->RemoveAt(m_doc->pGetTrussAr()->GetSize() - 1);
        pAux->vCheckManualTransfers(m_doc.get(), *m_doc->pGetTrussAr(), m_pSource);
        ASSERT_EQ(pAux->m_aManual.GetSize(), 2) << "gone carrier, index 2 of two supports, carrier that misses";
        EXPECT_EQ(pAux->m_aManual[0].m_pObject, pNear);
        EXPECT_NEAR(pAux->m_aManual[0].m_Pnt.x, x0 + 100, 1e-6) << "the position follows the support";
        // The entry without a carrier survives and keeps its place behind the first.
        EXPECT_EQ(pAux->m_aManual[1].m_pObject, nullptr);
    }
}

TEST_F(SupportPositionsTest, LoadChangesAreFoundByStation)
{
    CRTruss* pOther = pAddTruss("O", CGPoint(0, 1000, 2400), CGPoint(6000, 1000, 2400));
    CRTrussAuxData* pAux = m_pSource->pGetAuxData();
    const CGPoint o(0, 0, 0);
    EXPECT_FALSE(pAux->bLoadsChanged(m_doc.get(), m_pSource, o)) << "no loads before and after";
    // Replaces the arriving loads with one per station, each coming from the other truss. Calling
    // it does not touch the recorded stations, so the next bLoadsChanged compares new against old.
    auto vIncoming = [&](std::initializer_list<double> stations) {
        pAux->m_aIncoming.RemoveAll();
        for (double x : stations)
        {
            CRTransferData entry = Manual(0, pOther);
            entry.m_Pnt = CGPoint(x, 0, 500);
            pAux->m_aIncoming.Add(entry);
        }
    };
    vIncoming({1000, 2000});
    // Stores 1000 and 2000 as the reference. The comparisons that follow do not record again, so
    // each of them is made against these two.
    pAux->vRecordLoadStations(m_doc.get(), m_pSource, o);
    // 2005 is 5 off the recorded 2000 and passes as the same station, although it now comes first.
    vIncoming({2005, 1000});
    EXPECT_FALSE(pAux->bLoadsChanged(m_doc.get(), m_pSource, o)) << "order does not matter";
    vIncoming({1010, 2000});
    EXPECT_TRUE(pAux->bLoadsChanged(m_doc.get(), m_pSource, o)) << "10 mm is a change";
    // Both recorded stations are still there, but a third load is a change by its number alone.
    vIncoming({1000, 2000, 3000});
    EXPECT_TRUE(pAux->bLoadsChanged(m_doc.get(), m_pSource, o));

    // Another truss's manual entry naming this one arrives too.
    pOther->pGetAuxData()->m_aManual.Add(Manual(1, m_pSource));
    // The entry is edited through vChange, which hands it to the function by reference. The new
    // point gives the load its station on this truss.
    pOther->pGetAuxData()->m_aManual.vChange(0, [](CRTransferData& t) { t.m_Pnt = CGPoint(3000, 0, 0); });
    pAux->vRecordLoadStations(m_doc.get(), m_pSource, o);
    ASSERT_EQ(pAux->m_aManualIncoming.GetSize(), 1);
    // The entry kept on the receiving side names the truss the load comes from, whereas the
    // original named the receiver.
    EXPECT_EQ(pAux->m_aManualIncoming[0].m_pObject, pOther);
    // Three stations from the arriving list still set above, plus one from the manual entry.
    EXPECT_EQ(pAux->m_aLoadStations.GetSize(), 4);
}

TEST_F(SupportPositionsTest, ChangedLoadsSendTheMarkBackToDesign)
{
    // Shares only the mark with the source and lies 600 beside it. The test gives it no station of
    // its own, so its state can change only through the mark.
    CRTruss* pTwin = pAddTruss("S", CGPoint(0, 600, 2400), CGPoint(6000, 600, 2400));
    for (CRTruss* p : {m_pSource, pTwin})
        p->m_nDesignState = 2;
    CRTrussAuxData* pAux = m_pSource->pGetAuxData();
    // A recorded station with no load arriving is a difference, which sends the mark back as soon
    // as differences count.
    pAux->m_aLoadStations.Add(1500.0);
    // The first update after reading the project only learns the loads.
    m_pSource->vUpdateLoadTransfer(3, m_doc.get());
    EXPECT_EQ(m_pSource->m_nDesignState, 2);
    m_pSource->vUpdateLoadTransfer(3, m_doc.get());
    EXPECT_EQ(m_pSource->m_nDesignState, 1);
    EXPECT_EQ(pTwin->m_nDesignState, 1);
}

TEST_F(SupportPositionsTest, ADuplicateKeepsItsSettingsAndManualCarriersButNoRebuiltLists)
{
    CRTruss* pCarrier = pAddTruss("C", CGPoint(3000, -2000, 2400), CGPoint(3000, 2000, 2400));
    CRTrussAuxData* pAux = m_pSource->pGetAuxData();
    pAux->m_aManual.Add(Manual(1, pCarrier));
    // The carrier lists, strongbacks and time cases are filled along with the settings, so the
    // checks can tell what is copied from what merely starts empty.
    pAux->m_aIncoming.Add(Manual(0, pCarrier));
    pAux->m_aManualCuts.Add(CRCutData());
    pAux->m_bSarking = 1;
    pAux->m_FloorTruss.m_dDepth = 450.0;
    pAux->m_RimJoist.m_dSpacing = 400.0;
    pAux->m_Dormer.m_dOverhang = 250.0;
    pAux->m_SteelBeamPlate.m_dHeight = 90.0;
    pAux->m_aStrongbacks.Add(CRStrongbackData());
    CUIntArray aCases;
    aCases.Add(2);
    pAux->bUpdateTimeCaseList(true, aCases);

    CRObAr aOld, aNew;
    // The copy is held here, apart from the document's list, and is released at the end of the
    // test.
    std::unique_ptr<CRTruss> pCopy(static_cast<CRTruss*>(m_pSource->pDuplicate(*m_doc, aOld, aNew)));
    CRTrussAuxData* pCopyAux = pCopy->pGetAuxData();
    EXPECT_EQ(pCopyAux->m_bSarking, 1);
    EXPECT_EQ(pCopyAux->m_FloorTruss.m_dDepth, 450.0) << "the floor-truss settings";
    EXPECT_EQ(pCopyAux->m_RimJoist.m_dSpacing, 400.0) << "the rim-joist settings";
    // The spacing is copied but the owner is not: a plain copy of the whole record would leave it
    // pointing at the original truss.
    EXPECT_EQ(pCopyAux->m_RimJoist.m_pOwner, pCopy.get()) << "the record stays the copy's own";
    EXPECT_EQ(pCopyAux->m_Dormer.m_dOverhang, 250.0);
    EXPECT_EQ(pCopyAux->m_SteelBeamPlate.m_dHeight, 90.0);
    EXPECT_EQ(pCopyAux->m_aManualCuts.GetSize(), 1);
    // The entry is copied with its carrier still the original one; vRemapRefs below settles what
    // it finally names.
    ASSERT_EQ(pCopyAux->m_aManual.GetSize(), 1);
    EXPECT_EQ(pCopyAux->m_aIncoming.GetSize(), 0) << "the next update fills it";
    EXPECT_EQ(pCopyAux->m_aStrongbacks.GetSize(), 0);
    EXPECT_EQ(pCopyAux->m_aTimeCases.GetSize(), 0);

    // Copied with the carrier, the copy's manual entry names the carrier's
    // copy; copied alone, it names nothing and goes.
    std::unique_ptr<CRTruss> pCarrierCopy(static_cast<CRTruss*>(pCarrier->pDuplicate(*m_doc, aOld, aNew)));
    CObArray aFrom, aTo;
    // The two arrays run in parallel: an object at some place in aFrom is replaced by the one at
    // the same place in aTo.
    aFrom.Add(pCarrier);
    aTo.Add(pCarrierCopy.get());
    pCopyAux->vRemapRefs(aFrom, aTo);
    ASSERT_EQ(pCopyAux->m_aManual.GetSize(), 1);
    EXPECT_EQ(pCopyAux->m_aManual[0].m_pObject, pCarrierCopy.get());
    // Now the carrier is found in neither list, so the whole entry is removed instead of being
    // kept with a null or foreign carrier.
    pCopyAux->vRemapRefs(CObArray(), CObArray());
    EXPECT_EQ(pCopyAux->m_aManual.GetSize(), 0);
}

TEST_F(SupportPositionsTest, OnlyAChangedTimeCaseListCountsAsAChange)
{
    CRTrussAuxData* pAux = m_pSource->pGetAuxData();
    CUIntArray a12, a13;
    a12.Add(1);
    a12.Add(2);
    a13.Add(1);
    a13.Add(3);
    struct Case
    {
        const char* pszName;
        bool bForced;
        const CUIntArray* pList;
        bool bChanged;
    } aCases[] = {
        {"forced: taken, no change", true, &a12, false},
        {"the same list", false, &a12, false},
        {"one index differs", false, &a13, true},
        {"empty", false, nullptr, true},
    };
    for (const Case& c : aCases)
    {
        const CUIntArray aEmpty;
        EXPECT_EQ(pAux->bUpdateTimeCaseList(c.bForced, c.pList != nullptr ? *c.pList : aEmpty), c.bChanged)
            << c.pszName;
        // The new list is stored whatever the return value is, also when it is forced or empty.
        EXPECT_EQ(pAux->m_aTimeCases.GetSize(), c.pList != nullptr ? c.pList->GetSize() : 0) << c.pszName;
    }
}

TEST_F(SupportPositionsTest, AMovedTrussForgetsTheSupportsAndHipSetbacksFoundForItsOldPlace)
{
    CRTrussAuxData* pAux = m_pSource->pGetAuxData();
    CGPointArray aFound;
    aFound.Add(CGPoint(0, 0, 0));
    aFound.Add(CGPoint(4200, 0, 2400));
    for (CGPolygonCache& cache : pAux->m_aSupportPolygons)
    {
        EXPECT_FALSE(cache.bIsValid()) << "nothing is known before the first search";
        // Each cache is filled with two points, so that a cache the update fails to clear would
        // show up below.
        cache.vSet(aFound);
    }
    // Value and validity are kept apart: after the move only the flags are checked, so a reader
    // has to look at the flag before using a setback.
    pAux->m_dHipSetback[0] = pAux->m_dHipSetback[1] = 900;
    pAux->m_bHipSetbackValid[0] = pAux->m_bHipSetbackValid[1] = 1;
    EXPECT_TRUE(pAux->m_aSupportPolygons[2].bIsValid());
    EXPECT_EQ(pAux->m_aSupportPolygons[2].m_aPnts.GetSize(), 2);

    // Only the far end moves, from 6000 to 7000. Both setbacks must go nevertheless, including
    // that of the end which stayed.
    m_pSource->m_Pnt[1] = CGPoint(7000, 0, 2400);
    // Assigning the point invalidates nothing by itself as far as this test relies on it; the
    // geometry update is the step after which the caches must be empty.
    m_pSource->vUpdateGeometry(m_doc.get());
    for (const CGPolygonCache& cache : pAux->m_aSupportPolygons)
        EXPECT_FALSE(cache.bIsValid());
    EXPECT_EQ(pAux->m_bHipSetbackValid[0], 0);
    EXPECT_EQ(pAux->m_bHipSetbackValid[1], 0);
}
