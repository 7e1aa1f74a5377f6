// The automatic load transfer: which member carries each reported support
// of a truss, which supports rest on nothing, and the order of preference
// between two members that could both carry one.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "loads/RAutoLoadTransfer.h"
#include "loads/RLoadArea.h"
#include "loads/RSupportRecord.h"
#include "loads/RTrussAuxData.h"
#include "loads/tests/LoadsTestSupport.h"
#include "platform/win32/tests/KvMappedChange.h"
#include "platform/win32/tests/KvProcessIo.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "truss/TrussPair.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{
class AutoLoadTransferTest : public LoadsPageTest
{
protected:
    void SetUp() override
    {
        LoadsPageTest::SetUp();
        std::filesystem::create_directories(DrivePath("d/jobs/house"));
        m_doc->SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
    }
    // A designed member.
    CRTruss* pAdd(const char* pszMark, const CGPoint& p0, const CGPoint& p1, int nFamily = 0, int nVariant = 0,
                  double dLevel = 0.0)
    {
        CRTruss* pTruss = pAddLoadTestTruss(m_doc.get(), pszMark, p0, p1, nFamily, nVariant, dLevel);
        pTruss->m_nDesignState = 2;
        return pTruss;
    }
    void vSetSupports(const char* pszName, std::initializer_list<const char*> texts)
    {
        vSetLoadTestSupports(m_doc.get(), pszName, texts);
    }
    // "carrier mark:index" per entry, "-" for an entry without carrier.
    static CString strCarriers(CRTruss* pTruss)
    {
        CString str;
        const auto& a = pTruss->pGetAuxData()->m_aCarriers;
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
        {
            CString strEntry;
            if (a[i].first == nullptr)
                strEntry = "-";
            else
                strEntry.Format("%s:%d", (LPCTSTR)a[i].first->m_strMark, a[i].second);
            str += (i > 0 ? " " : "") + strEntry;
        }
        return str;
    }
    // A bearing wall from dLow to dLow + 2400 high, an outer wall unless
    // told, on the layer (storey) given.
    CRWall* pWall(const CGPoint& a, const CGPoint& b, int nKind = CRWallType::KIND_OUTER, int nLayer = 0,
                  double dLow = 0.0)
    {
        auto pType = std::make_unique<CRWallType>();
        CArray<double, double> aLayers;
        aLayers.Add(0.0);
        aLayers.Add(200.0);
        pType->vSetGeometry(200.0, aLayers, nKind);
        auto* p = new CRWall;
        p->vSetDefaults();
        p->pWallType = pType.get();
        p->nRef = 1;
        p->nDir = 2;
        p->PntStart = a;
        p->PntEnd = b;
        p->bSupporting = 1;
        for (short n = 0; n < 2; ++n)
        {
            p->vSetZ(n, CRWall::LEVEL_LOWER, dLow);
            p->vSetZ(n, CRWall::LEVEL_UPPER, dLow + 2400.0);
        }
        p->vSetLayer(nLayer);
        m_doc->pGetWallAr()->Add(p);
        m_aTypes.push_back(std::move(pType));
        return p;
    }
    std::vector<std::unique_ptr<CRWallType>> m_aTypes;
    static CString strOpen(CRTruss* pTruss)
    {
        CString str;
        const CUIntArray& a = pTruss->pGetAuxData()->m_aOpenSupports;
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
        {
            CString strEntry;
            strEntry.Format("%u", a[i]);
            str += (i > 0 ? " " : "") + strEntry;
        }
        return str;
    }
};
} // namespace

TEST_F(AutoLoadTransferTest, CrossingMemberCarriesTheSupportAtTheCrossing)
{
    CRTruss* pT = pAdd("T", CGPoint(0, 0, 0), CGPoint(6000, 0, 0));
    CRTruss* pBeam = pAdd("B", CGPoint(3000, -2000, 0), CGPoint(3000, 2000, 0), 2);
    vSetSupports("T", {"1,100,0,90,2", "1,3000,0,90,2", "1,5900,0,90,2"});
    pT->vAssignLoadCarriers(m_doc.get());
    EXPECT_EQ(strCarriers(pT), "- B:1 -");
    EXPECT_EQ(strOpen(pT), "0 2") << "the end supports rest on nothing of the layout";

    EXPECT_EQ(pT->nFindSupportAt(3050, pBeam, m_doc.get()), 1);
    EXPECT_EQ(pT->nFindSupportAt(3200, pBeam, m_doc.get()), -1);

    // The carrier learns what it receives, at the crossing.
    pBeam->pGetAuxData()->m_aIncoming.RemoveAll();
    pBeam->vBuildIncomingTransfers(*m_doc->pGetTrussAr());
    ASSERT_EQ(pBeam->pGetAuxData()->m_aIncoming.GetSize(), 1);
    EXPECT_EQ(pBeam->pGetAuxData()->m_aIncoming[0].m_pObject, pT);
    EXPECT_NEAR(pBeam->pGetAuxData()->m_aIncoming[0].m_Pnt.x, 3000, 1e-6);
}

TEST_F(AutoLoadTransferTest, NothingIsAssignedWithoutWhatItNeeds)
{
    CRTruss* pT = pAdd("T", CGPoint(0, 0, 0), CGPoint(6000, 0, 0));
    pAdd("B", CGPoint(3000, -2000, 0), CGPoint(3000, 2000, 0), 2);
    CRTruss* pValley = pAdd("V", CGPoint(0, 500, 0), CGPoint(6000, 500, 0), 0, 4);
    vSetSupports("T", {"1,100,0,90,2", "1,3000,0,90,2"});
    vSetSupports("V", {"1,100,0,90,2", "1,5900,0,90,2"});

    pValley->vAssignLoadCarriers(m_doc.get());
    EXPECT_EQ(strOpen(pValley), "") << "a valley never reports open supports";

    // Every support with a manual carrier: no automatic carrier at all.
    CRTransferData manual;
    for (int i = 0; i < 2; ++i)
    {
        manual.m_nIndex = i;
        pT->pGetAuxData()->m_aManual.Add(manual);
    }
    pT->vAssignLoadCarriers(m_doc.get());
    EXPECT_EQ(strCarriers(pT), "");
    EXPECT_EQ(strOpen(pT), "");

    pT->pGetAuxData()->m_aManual.RemoveAll();
    pT->m_nDesignState = 0;
    pT->vAssignLoadCarriers(m_doc.get());
    EXPECT_EQ(strCarriers(pT), "") << "no design file";
    pT->m_nDesignState = 2;
    pT->vSetActLTSource(0);
    pT->vAssignLoadCarriers(m_doc.get());
    EXPECT_EQ(strCarriers(pT), "") << "passes no loads on";
}

TEST_F(AutoLoadTransferTest, ManualCarrierKeepsItsSupportFromTheAutomaticOne)
{
    CRTruss* pT = pAdd("T", CGPoint(0, 0, 0), CGPoint(6000, 0, 0));
    pAdd("B", CGPoint(3000, -2000, 0), CGPoint(3000, 2000, 0), 2);
    vSetSupports("T", {"1,100,0,90,2", "1,3000,0,90,2"});
    CRTransferData manual;
    manual.m_nIndex = 1;
    pT->pGetAuxData()->m_aManual.Add(manual);
    pT->vAssignLoadCarriers(m_doc.get());
    EXPECT_EQ(strCarriers(pT), "- -");
    EXPECT_EQ(strOpen(pT), "0");
}

TEST_F(AutoLoadTransferTest, TwoTrussesCarryingEachOtherBreakTheLoop)
{
    CRTruss* pA = pAdd("A", CGPoint(0, 0, 0), CGPoint(6000, 0, 0));
    CRTruss* pB = pAdd("B", CGPoint(3000, -3000, 0), CGPoint(3000, 3000, 0));
    vSetSupports("A", {"1,3000,0,90,2"});
    vSetSupports("B", {"1,3000,0,90,2"});
    pA->vAssignLoadCarriers(m_doc.get());
    EXPECT_EQ(strCarriers(pA), "B:0");
    pB->vAssignLoadCarriers(m_doc.get());
    EXPECT_EQ(strCarriers(pB), "-");
    EXPECT_EQ(strOpen(pB), "0");
    EXPECT_EQ(strCarriers(pA), "-") << "the first one's entry naming the second is cleared";
}

TEST_F(AutoLoadTransferTest, RidgeBoardAlongsideATrussRestsOnItEverywhere)
{
    CRTruss* pRidge = pAdd("R", CGPoint(0, 0, 0), CGPoint(6000, 0, 0), 5, 4);
    // Faces touching: centre lines (45 + 45) / 2 apart.
    pAdd("M", CGPoint(0, 45, 0), CGPoint(6000, 45, 0), 0, 0);
    vSetSupports("R", {"1,100,0,90,2", "1,3000,0,90,2", "1,5900,0,90,2"});
    pRidge->vAssignLoadCarriers(m_doc.get());
    EXPECT_EQ(strCarriers(pRidge), "M:0 M:1 M:2");
    EXPECT_EQ(strOpen(pRidge), "");
}

// A top hat bears on the first truss of its pair at its outermost supports
// over it; the same member standing there without the pair does not.
TEST_F(AutoLoadTransferTest, ATopHatRestsOnTheFirstTrussOfItsPairAtItsOutermostSupports)
{
    CRTruss* pFirst = pAdd("F", CGPoint(0, 0, 0), CGPoint(6000, 0, 0));
    CRTruss* pHat = pAdd("H", CGPoint(2000, 0, 0), CGPoint(4000, 0, 0), 0, 0, 1500);
    vSetSupports("H", {"1,100,0,90,2", "1,1000,0,90,2", "1,1900,0,90,2"});
    pHat->vAssignLoadCarriers(m_doc.get());
    EXPECT_EQ(strCarriers(pHat), "- - -") << "no pair";
    auto* pPair = new CRTrussPair;
    pPair->m_pFirst = pFirst;
    pPair->m_pSecond = pHat;
    pFirst->vSetPair(pPair);
    pHat->vSetPair(pPair);
    pHat->vAssignLoadCarriers(m_doc.get());
    EXPECT_EQ(strCarriers(pHat), "F:0 - F:2");
}

TEST_F(AutoLoadTransferTest, PreferenceBetweenTwoCandidates)
{
    CRTruss* pT = pAdd("T", CGPoint(0, 0, 0), CGPoint(6000, 0, 0), 0, 0, 2400);
    CRTruss* pBeamLow = pAdd("B1", CGPoint(3000, -2000, 0), CGPoint(3000, 2000, 0), 2, 0, 2350);
    CRTruss* pBeamHigh = pAdd("B2", CGPoint(3100, -2000, 0), CGPoint(3100, 2000, 0), 2, 0, 2500);
    CRTruss* pTruss = pAdd("N", CGPoint(3200, -2000, 0), CGPoint(3200, 2000, 0), 0, 0, 2400);
    CRTruss* pColumn = pAdd("C", CGPoint(3300, 0, 0), CGPoint(3300, 100, 0), 1, 0, 2200);
    CRSupportRecord r;
    ASSERT_TRUE(r.bParse("1,3000,0,90,2", -1));
    struct Row
    {
        const char* pszName;
        CRTruss* pA;
        CRTruss* pB;
        double x;
        CRTruss* pWinner;
    } rows[] = {
        {"two beams: the nearer level", pBeamHigh, pBeamLow, 2400, pBeamLow},
        {"two beams, the other way", pBeamLow, pBeamHigh, 2480, pBeamHigh},
        {"two beams at equal distance: the earlier", pBeamLow, pBeamHigh, 2425, pBeamHigh},
        {"a beam within 100 beats a truss", pTruss, pBeamLow, 2400, pBeamLow},
        {"a beam within 100 beats a truss, either way", pBeamLow, pTruss, 2400, pBeamLow},
        {"a beam beyond 100 does not", pTruss, pBeamHigh, 2300, pTruss},
        {"level member against a column: nearer to the source's level", pColumn, pBeamHigh, 2000, pBeamHigh},
    };
    for (const Row& row : rows)
        EXPECT_EQ(pChooseCarrier(m_doc.get(), pT, row.pA, row.pB, row.x, r), row.pWinner) << row.pszName;

    // A rafter prefers a hip board over other loose timber.
    CRTruss* pRafter = pAdd("RA", CGPoint(0, 0, 0), CGPoint(3000, 0, 0), 5, 0);
    CRTruss* pHipboard = pAdd("HB", CGPoint(0, 0, 0), CGPoint(3000, 3000, 0), 5, 2);
    CRTruss* pPurlin = pAdd("PU", CGPoint(1000, -500, 0), CGPoint(1000, 500, 0), 5, 6);
    EXPECT_EQ(pChooseCarrier(m_doc.get(), pRafter, pHipboard, pPurlin, 0, r), pHipboard);
    EXPECT_EQ(pChooseCarrier(m_doc.get(), pRafter, pPurlin, pHipboard, 0, r), pHipboard);
}

TEST_F(AutoLoadTransferTest, ModelUpdateRunsTheStagesOrEmptiesTheLists)
{
    CRTruss* pT = pAdd("T", CGPoint(0, 0, 0), CGPoint(6000, 0, 0));
    CRTruss* pBeam = pAdd("B", CGPoint(3000, -2000, 0), CGPoint(3000, 2000, 0), 2);
    vSetSupports("T", {"1,3000,0,90,2"});
    m_doc->vSetCommonInt(72, 1);
    m_doc->pGetTrussAr()->vUpdateAll(128, m_doc.get());
    EXPECT_EQ(strCarriers(pT), "B:0");
    EXPECT_EQ(pBeam->pGetAuxData()->m_aIncoming.GetSize(), 1);
    EXPECT_EQ(pT->m_nDesignState, 2) << "the first update only learns the loads";

    CRTransferData manual;
    manual.m_nIndex = 0;
    pT->pGetAuxData()->m_aManual.Add(manual);
    m_doc->vSetCommonInt(72, 0);
    m_doc->pGetTrussAr()->vUpdateAll(128, m_doc.get());
    EXPECT_EQ(strCarriers(pT), "");
    EXPECT_EQ(pBeam->pGetAuxData()->m_aIncoming.GetSize(), 0);
    EXPECT_EQ(pT->pGetAuxData()->m_aManual.GetSize(), 0) << "manual carriers are lost with load transfer off";
}

// The design program's results have just come back: every result file is
// too young to be trusted by its times, and the stages read each once (not
// once per key), finding what the same supports given directly find; a
// result file changed again, by this program or another (the same size in
// the same tick, through a mapping that changes no time), is read anew by
// the next update that asks it.
TEST_F(AutoLoadTransferTest, TheStagesReadEachFreshResultFileOnceAndFindWhatItsSupportsSay)
{
    constexpr int nTrusses = 12;
    pAdd("B", CGPoint(3000, -1000, 0), CGPoint(3000, 600 * nTrusses, 0), 2);
    vSetSupports("B", {"1,0,0,90,2"});
    std::vector<CRTruss*> aTrusses;
    // Results carry much more than their supports.
    const std::string strMore = "[Notes]\r\nText=" + std::string(2000, 'x') + "\r\n";
    size_t nBytes = 0;
    for (int i = 0; i < nTrusses; ++i)
    {
        const CString strMark = CString("T") + std::to_string(i + 1).c_str();
        aTrusses.push_back(pAdd(strMark, CGPoint(0, 600 * i, 0), CGPoint(6000, 600 * i, 0)));
        // Every other truss's first support lies on the beam.
        const std::string strResult = std::string("[Load_Trans]\r\nSup_No=2\r\nSup_1=1,") +
                                      (i % 2 == 0 ? "3000" : "2000") +
                                      ",0,90,2\r\nSupV_1=-1\r\nSup_2=1,5000,0,90,2\r\nSupV_2=-1\r\n" + strMore;
        WriteHostFile(DrivePath(("d/jobs/house/" + std::string((LPCTSTR)strMark) + ".zqi").c_str()), strResult);
        nBytes += strResult.size();
    }
    m_doc->vSetCommonInt(72, 1);
    const long long nBefore = kvprocessio::llCounted("rchar:");
    m_doc->pGetTrussAr()->vUpdateAll(128, m_doc.get());
    EXPECT_LT(kvprocessio::llCounted("rchar:") - nBefore, 2 * (long long)nBytes);
    std::vector<CString> aFromFiles;
    for (CRTruss* pTruss : aTrusses)
        aFromFiles.push_back(strCarriers(pTruss) + " / " + strOpen(pTruss));
    EXPECT_EQ(aFromFiles[0], "B:0 - / 1");
    EXPECT_EQ(aFromFiles[1], "- - / 0 1");

    // The same supports given directly.
    for (int i = 0; i < nTrusses; ++i)
        vSetSupports((LPCTSTR)aTrusses[size_t(i)]->m_strMark,
                     {i % 2 == 0 ? "1,3000,0,90,2" : "1,2000,0,90,2", "1,5000,0,90,2"});
    m_doc->pGetTrussAr()->vUpdateAll(128, m_doc.get());
    for (size_t i = 0; i < aTrusses.size(); ++i)
        EXPECT_EQ(strCarriers(aTrusses[i]) + " / " + strOpen(aTrusses[i]), aFromFiles[i]) << i;

    // New results: T1's first support moved off the beam by this program,
    // T2's onto it by another program, each of the same size.
    const CString strT1 = m_doc->strGetZqiPath("T1");
    ASSERT_TRUE(bWriteProfileString("Load_Trans", "Sup_1", "1,4000,0,90,2", strT1));
    const std::string strT2 = DrivePath("d/jobs/house/T2.zqi");
    ASSERT_TRUE(kvmappedchange::bChange(strT2, "1,2000", "1,3000"));
    for (const char* pszName : {"T1", "T2"})
        vRemoveSupportList(m_doc->pGetLoadTransferMap(), pszName);
    m_doc->pGetTrussAr()->vUpdateAll(128, m_doc.get());
    EXPECT_EQ(strCarriers(aTrusses[0]) + " / " + strOpen(aTrusses[0]), "- - / 0 1");
    EXPECT_EQ(strCarriers(aTrusses[1]) + " / " + strOpen(aTrusses[1]), "B:0 - / 1");
}

TEST_F(AutoLoadTransferTest, WallThroughTheSupportIsNoOpenSupport)
{
    CRTruss* pT = pAdd("T", CGPoint(0, 0, 0), CGPoint(6000, 0, 0), 0, 0, 1000);
    pWall(CGPoint(3000, -1000, 0), CGPoint(3000, 1000, 0));
    vSetSupports("T", {"1,3000,0,90,2", "1,5000,0,90,2"});
    pT->vAssignLoadCarriers(m_doc.get());
    EXPECT_EQ(strCarriers(pT), "- -");
    EXPECT_EQ(strOpen(pT), "1") << "the wall runs well above and below the first support";
}

// A support is no open support when any one wall runs through it: over
// houses of walls crossing the truss, slanted, touching its ends, along it
// and on other storeys, at several heights, each support of a truss with
// all of its supports and all the walls must be open exactly when it is open
// alone under each wall alone.
TEST_F(AutoLoadTransferTest, AWallThroughOneOfManySupportsClosesItAsThatWallAloneClosesThatSupportAlone)
{
    std::mt19937 random(20270103u);
    auto nPick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    CRWallAr& aDocWalls = *m_doc->pGetWallAr();
    int nClosed = 0, nOpen = 0;
    for (int nRound = 0; nRound < 40; ++nRound)
    {
        const double L = 4000.0 + 500.0 * nPick(11), dLevel = 1000.0 * nPick(3);
        CString strMark;
        strMark.Format("R%d", nRound);
        CRTruss* pT = pAdd(strMark, CGPoint(0, 0, 0), CGPoint(L, 0, 0), 0, 0, dLevel);
        std::vector<CRWall*> aWalls;
        const int nWalls = 1 + nPick(4);
        for (int w = 0; w < nWalls; ++w)
        {
            const double x = nPick(4) == 0 ? (nPick(2) == 0 ? 0.0 : L) : 250.0 * nPick(int(L / 250.0) + 1);
            const double dLow = 800.0 * nPick(4) - 400.0;
            CGPoint a(x, -1500, 0), b(x, 1500, 0);
            switch (nPick(4))
            {
            case 0: b.x += 700.0 * (nPick(3) - 1); break; // slanted
            case 1: a = CGPoint(x - 2000, 100.0 * (nPick(3) - 1), 0), b = CGPoint(x + 2000, a.y, 0); break; // along
            default: break;
            }
            aWalls.push_back(pWall(a, b, CRWallType::KIND_OUTER, nPick(4) == 0 ? 1 : 0, dLow));
        }
        std::vector<std::string> aTexts;
        const int nSupports = 1 + nPick(5);
        for (int k = 0; k < nSupports; ++k)
        {
            char sz[96];
            std::snprintf(sz, sizeof sz, "1,%d,%d,%d,2", 250 * nPick(int(L / 250.0) + 1), 300 * nPick(8) - 1200,
                          45 * (1 + nPick(4)));
            aTexts.push_back(sz);
        }
        auto vSetOnly = [&](int k) {
            if (k < 0)
            {
                std::vector<const char*> a;
                for (const std::string& str : aTexts)
                    a.push_back(str.c_str());
                switch (a.size())
                {
                case 1: vSetSupports(strMark, {a[0]}); break;
                case 2: vSetSupports(strMark, {a[0], a[1]}); break;
                case 3: vSetSupports(strMark, {a[0], a[1], a[2]}); break;
                case 4: vSetSupports(strMark, {a[0], a[1], a[2], a[3]}); break;
                default: vSetSupports(strMark, {a[0], a[1], a[2], a[3], a[4]}); break;
                }
            }
            else
                vSetSupports(strMark, {aTexts[size_t(k)].c_str()});
        };
        auto vKeepWalls = [&](int w) {
            aDocWalls.RemoveAll();
            for (int i = 0; i < nWalls; ++i)
                if (w < 0 || w == i)
                    aDocWalls.Add(aWalls[size_t(i)]);
        };
        vKeepWalls(-1);
        vSetOnly(-1);
        pT->vAssignLoadCarriers(m_doc.get());
        const CUIntArray& aOpen = pT->pGetAuxData()->m_aOpenSupports;
        std::set<unsigned> open;
        for (INT_PTR i = 0; i < aOpen.GetSize(); ++i)
            open.insert(aOpen[i]);
        for (int k = 0; k < nSupports; ++k)
        {
            bool bClosedAlone = false;
            vSetOnly(k);
            for (int w = 0; w < nWalls && !bClosedAlone; ++w)
            {
                vKeepWalls(w);
                pT->vAssignLoadCarriers(m_doc.get());
                bClosedAlone = pT->pGetAuxData()->m_aOpenSupports.GetSize() == 0;
            }
            EXPECT_EQ(open.count(unsigned(k)) == 0, bClosedAlone)
                << "round " << nRound << ", support " << aTexts[size_t(k)] << " of a truss at " << dLevel;
            ++(bClosedAlone ? nClosed : nOpen);
        }
        m_doc->pGetTrussAr()->RemoveAll();
        delete pT;
        // The walls left the document's list round by round: each round
        // deletes its own.
        aDocWalls.RemoveAll();
        for (CRWall* p : aWalls)
            delete p;
    }
    // Both outcomes must have come up often enough to mean something.
    EXPECT_GT(nClosed, 10);
    EXPECT_GT(nOpen, 10);
}

// A hip mono's support crossing a diagonal hip passes through the hip only
// when the hip's own support there is at the hip mono's level. The hip
// design's height offset counts once: the design origin already stands at
// it. A beam with its own support under the crossing always passes it on.
TEST_F(AutoLoadTransferTest, AHipStandsOnItsOwnSupportOnlyAtTheLevelItsDesignOffsetGives)
{
    const struct
    {
        const char* pszCase;
        double dHipSupportHeight, dHipZOffset;
        const char* pszCarriers;
    } cases[] = {
        {"hip support 300 above by the offset: the hip carries", 0.0, 300.0, "M:0"},
        {"offset brings the hip support to the level: it passes on", -300.0, 300.0, "-"},
        {"no offset, at the level: it passes on", 0.0, 0.0, "-"},
    };
    for (const auto& c : cases)
    {
        CRTrussAr& aTrusses = *m_doc->pGetTrussAr();
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            delete aTrusses.pGetTruss(i);
        aTrusses.RemoveAll();
        CRTruss* pT = pAdd("T", CGPoint(0, 0, 0), CGPoint(6000, 0, 0), 0, 3);
        CRTruss* pBeam = pAdd("C", CGPoint(2950, -2000, 0), CGPoint(2950, 2000, 0), 2);
        CRTruss* pHip = pAdd("M", CGPoint(3000, -2000, 0), CGPoint(3000, 2000, 0), 0, 2);
        pHip->m_nOriginMode = 1;
        pHip->m_dOriginHeight = c.dHipZOffset;
        vSetSupports("T", {"1,3000,0,90,2"});
        CString strBeam, strHip;
        strBeam.Format("1,%.1f,0,90,2", pBeam->GetStationOrigin().dDist(CGPoint(2950, 0, 0)));
        strHip.Format("1,%.1f,%.1f,90,2", pHip->GetStationOrigin().dDist(CGPoint(3000, 0, 0)), c.dHipSupportHeight);
        vSetSupports("C", {strBeam});
        vSetSupports("M", {strHip});
        pT->vAssignLoadCarriers(m_doc.get());
        EXPECT_EQ(strCarriers(pT), c.pszCarriers) << c.pszCase;
    }
}

TEST_F(AutoLoadTransferTest, SupportPassesToTheEndLinkedTrussWhenEveryCandidateRestsOnItsOwn)
{
    CRTruss* pT = pAdd("T", CGPoint(0, 0, 0), CGPoint(6000, 0, 0));
    CRTruss* pEnd = pAdd("E", CGPoint(6000, -3000, 0), CGPoint(6000, 3000, 0));
    // So thin that the support 100 before it is out of its reach.
    pEnd->m_dWidth = 1;
    CRTruss* pC1 = pAdd("C1", CGPoint(5950, -2000, 0), CGPoint(5950, 2000, 0), 2);
    CRTruss* pC2 = pAdd("C2", CGPoint(5900, -2000, 0), CGPoint(5900, 2000, 0), 2);
    // Each candidate has a support of its own right under the crossing.
    vSetSupports("T", {"1,5900,0,90,2"});
    const double s1 = pC1->GetStationOrigin().dDist(CGPoint(5950, 0, 0));
    const double s2 = pC2->GetStationOrigin().dDist(CGPoint(5900, 0, 0));
    CString str1, str2;
    str1.Format("1,%.1f,0,90,2", s1);
    str2.Format("1,%.1f,0,90,2", s2);
    vSetSupports("C1", {str1});
    vSetSupports("C2", {str2});
    pT->vAssignLoadCarriers(m_doc.get());
    EXPECT_EQ(strCarriers(pT), "-") << "no end link: no carrier";

    pT->m_nEndState[1] = 1;
    pT->m_pEndObject[1] = pEnd;
    pT->m_nEndCode[1] = 3;
    pT->vAssignLoadCarriers(m_doc.get());
    EXPECT_EQ(strCarriers(pT), "E:0");
}

TEST_F(AutoLoadTransferTest, UKHipTestLooksAcrossToTheOuterWallTheCarrierFaces)
{
    // N runs along x; the source's midpoint lies on its left (+y). A hip
    // lies between N and the outer wall at y 3000 on that side. The floor
    // below's outer wall (another layer) may stand nearer than the carrier's
    // own, under the hip's near side.
    struct Case
    {
        const char* pszName;
        double dHipY;       // the hip's placement line, 0 for none
        double dOuterY;     // the outer wall's line, 0 for none
        double dInnerY;     // an inner wall's line, 0 for none
        double dBelowY;     // the floor below's outer wall, 0 for none
        int nStoreysTogether; // project setting 164
        bool bPasses;
    } aCases[] = {
        {"no outer wall on the source's side", 1000.0, -3000.0, 0.0, 0.0, 0, true},
        {"a hip nearer than 2410 to the carrier", 1000.0, 3000.0, 0.0, 0.0, 0, false},
        {"a hip 2410 or more from the carrier", 2500.0, 3000.0, 0.0, 0.0, 0, true},
        {"no hip between the carrier and the wall", 0.0, 3000.0, 0.0, 0.0, 0, true},
        {"an inner wall nearer than the outer wall is not the wall", 1000.0, 3000.0, 500.0, 0.0, 0, false},
        {"the floor below's nearer outer wall with storeys apart", 1000.0, 3000.0, 0.0, 500.0, 0, false},
        {"the floor below's nearer outer wall with storeys together", 1000.0, 3000.0, 0.0, 500.0, 1, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        for (CObArray* pAr : {static_cast<CObArray*>(m_doc->pGetTrussAr()), static_cast<CObArray*>(m_doc->pGetWallAr())})
        {
            for (INT_PTR i = 0; i < pAr->GetSize(); ++i)
                delete pAr->GetAt(i);
            pAr->RemoveAll();
        }
        m_doc->pGetCommon()->vSetInt(164, c.nStoreysTogether);
        CRTruss* pN = pAdd("N", CGPoint(0, 0, 0), CGPoint(6000, 0, 0));
        if (c.dHipY != 0.0)
            pAdd("H", CGPoint(2000, c.dHipY, 0), CGPoint(4000, c.dHipY, 0), 0, 1);
        if (c.dOuterY != 0.0)
            pWall(CGPoint(-1000, c.dOuterY, 0), CGPoint(7000, c.dOuterY, 0));
        if (c.dInnerY != 0.0)
            pWall(CGPoint(-1000, c.dInnerY, 0), CGPoint(7000, c.dInnerY, 0), CRWallType::KIND_INNER);
        if (c.dBelowY != 0.0)
            pWall(CGPoint(-1000, c.dBelowY, 0), CGPoint(7000, c.dBelowY, 0), CRWallType::KIND_OUTER, 1);
        EXPECT_EQ(kvautolt::bUKHipTest(m_doc.get(), pN, CGPoint(3000, 1500, 0)), c.bPasses);
    }
}

namespace
{
// A house of two storeys: the ground floor's outer walls (layer 1) across x,
// 200 thick, from 800 to 1000 and 4800 to 5000, the upper floor's (layer 2)
// from 1800 to 2000 and 3800 to 4000, and a
// member of the upper floor along x from 0 to 6000 at level 5000.
class TwoStoreyTest : public AutoLoadTransferTest
{
protected:
    CRTruss* pUpperMember(int nFamily, int nVariant)
    {
        for (double x : {1000.0, 5000.0})
            pWall(CGPoint(x, -2000, 0), CGPoint(x, 2000, 0), CRWallType::KIND_OUTER, 1, 0.0);
        for (double x : {2000.0, 4000.0})
            pWall(CGPoint(x, -2000, 0), CGPoint(x, 2000, 0), CRWallType::KIND_OUTER, 2, 2600.0);
        CRTruss* pT = pAdd("U", CGPoint(0, 0, 0), CGPoint(6000, 0, 0), nFamily, nVariant, 5000);
        pT->vSetLayer(2);
        return pT;
    }
    // The starts of the intervals, rounded to 100.
    static std::vector<int> aStarts(const CGPointArray& a)
    {
        std::vector<int> v;
        for (INT_PTR k = 0; k + 1 < a.GetSize(); k += 2)
            v.push_back(int(std::lround(std::min(a[k].x, a[k + 1].x) / 100.0)) * 100);
        return v;
    }
};
} // namespace

TEST_F(TwoStoreyTest, BearingsAndLoadsComeFromTheMembersOwnStorey)
{
    CRTruss* pCeiling = pUpperMember(5, 1);
    struct Case
    {
        int nAllStoreys;
        std::vector<int> aBearings;
        const char* pszOpen;
    };
    // Support 0 lies over the ground floor's wall at 900, support 1 over the
    // upper floor's wall at 1900.
    vSetSupports("U", {"1,900,0,90,2", "1,1900,0,90,2"});
    for (const Case& c : {Case{0, {1800, 3800}, "0"}, Case{1, {800, 1800, 3800, 4800}, ""}})
    {
        SCOPED_TRACE(c.nAllStoreys);
        m_doc->pGetCommon()->vSetInt(164, c.nAllStoreys);
        CGPointArray aBearings;
        pCeiling->vGetWallBearingPoints(m_doc.get(), aBearings);
        std::vector<int> aFound = aStarts(aBearings);
        std::sort(aFound.begin(), aFound.end());
        EXPECT_EQ(aFound, c.aBearings);

        m_doc->vSetCommonInt(72, 1);
        m_doc->pGetTrussAr()->vUpdateAll(128, m_doc.get());
        EXPECT_EQ(strCarriers(pCeiling), "- -");
        EXPECT_EQ(strOpen(pCeiling), CString(c.pszOpen))
            << "a support over a wall of the storey below rests on nothing of the member's storey";
    }
    m_doc->pGetCommon()->vSetInt(164, 0);
}

TEST_F(TwoStoreyTest, TheSupportPointsAMemberFindsAreOnTheWallsOfItsOwnStorey)
{
    // The bracing's pair-run length limit measures the span between them: a
    // ground-floor wall under an upper-floor member widened it by a storey's
    // footprint.
    CRTruss* pCeiling = pUpperMember(5, 1);
    struct Case
    {
        int nAllStoreys;
        std::vector<int> aSupports;
    };
    for (const Case& c : {Case{0, {1800, 3800}}, Case{1, {800, 1800, 3800, 4800}}})
    {
        SCOPED_TRACE(c.nAllStoreys);
        m_doc->pGetCommon()->vSetInt(164, c.nAllStoreys);
        CGPointArray aSupports;
        pCeiling->vGetWallSupportPnts(m_doc.get(), aSupports);
        std::vector<int> aFound = aStarts(aSupports);
        std::sort(aFound.begin(), aFound.end());
        EXPECT_EQ(aFound, c.aSupports);
    }
    m_doc->pGetCommon()->vSetInt(164, 0);
}

TEST_F(TwoStoreyTest, RovingLoadLineIsBoundedByTheOuterWallsOfTheTrussStorey)
{
    CRTruss* pT = pUpperMember(0, 0);
    CGLine extent;
    pT->GetExtentLine(extent);
    CGPointArray aPolygon;
    for (const CGPoint& p : {CGPoint(0, -500), CGPoint(6000, -500), CGPoint(6000, 500), CGPoint(0, 500)})
        aPolygon.Add(p);
    struct Case
    {
        int nAllStoreys;
        double dFrom, dTo; // the inner faces of the bounding walls
    };
    for (const Case& c : {Case{0, 2000, 3800}, Case{1, 1000, 4800}})
    {
        m_doc->pGetCommon()->vSetInt(164, c.nAllStoreys);
        CGLine line;
        pT->GetRovingLoadLine(line, m_doc.get(), &aPolygon, &extent);
        EXPECT_NEAR(line.m_ptStart.x, c.dFrom, 1e-6) << c.nAllStoreys;
        EXPECT_NEAR(line.m_ptEnd.x, c.dTo, 1e-6) << c.nAllStoreys;
    }
    m_doc->pGetCommon()->vSetInt(164, 0);
}

TEST_F(AutoLoadTransferTest, MembersAcrossTrussesOfOneDesignShareItOnlyWhereTheSameSupportsRestOnThem)
{
    // Two trusses of one design with supports at 100, 3000 and 5900; each
    // rests on a member of its own 1000 from that member's start.
    CRTruss* pJ1 = pAdd("J1", CGPoint(0, 0, 0), CGPoint(6000, 0, 0));
    CRTruss* pJ2 = pAdd("J2", CGPoint(0, 5000, 0), CGPoint(6000, 5000, 0));
    pJ2->m_strDesignName = "J1";
    vSetSupports("J1", {"1,100,0,90,2", "1,3000,0,90,2", "1,5900,0,90,2"});
    struct Row
    {
        const char* pszName;
        int nFamily, nVariant;
        double xSecond;   // where the second member crosses J2
        int nSecondIndex; // the support of J2 it takes
        bool bSame;
    } rows[] = {
        {"purlins under the same support", 5, 6, 3000, 1, true},
        {"purlins under different supports", 5, 6, 5900, 2, false},
        {"binders under different supports", 5, 7, 5900, 2, false},
        {"noggins under different supports", 5, 16, 5900, 2, false},
        {"trimmers under different supports", 5, 15, 5900, 2, false},
        {"rafters under different supports", 5, 1, 5900, 2, true},
        {"beams under different supports", 2, 0, 5900, 2, true},
    };
    for (const Row& r : rows)
    {
        CRTruss* pA = pAdd("P1", CGPoint(3000, -1000, 0), CGPoint(3000, 2000, 0), r.nFamily, r.nVariant);
        CRTruss* pB = pAdd("P2", CGPoint(r.xSecond, 4000, 0), CGPoint(r.xSecond, 7000, 0), r.nFamily, r.nVariant);
        CRTransferData a, b;
        a.m_nIndex = 1;
        a.m_Pnt = CGPoint(3000, 0, 0);
        a.m_pObject = pJ1;
        b.m_nIndex = r.nSecondIndex;
        b.m_Pnt = CGPoint(r.xSecond, 5000, 0);
        b.m_pObject = pJ2;
        pA->pGetAuxData()->m_aIncoming.Add(a);
        pB->pGetAuxData()->m_aIncoming.Add(b);
        EXPECT_EQ(pA->bTransferDiffers(m_doc.get(), *pB), !r.bSame) << r.pszName;
        CArray<int, int> aKeys;
        pB->vGetTransferKeys(m_doc.get(), aKeys);
        ASSERT_EQ(aKeys.GetSize(), 1) << r.pszName;
        EXPECT_EQ(aKeys[0], r.nSecondIndex) << r.pszName;
        m_doc->pGetTrussAr()->RemoveAt(m_doc->pGetTrussAr()->GetSize() - 2, 2);
        delete pA;
        delete pB;
    }
}

// A ceiling load area over the upper storey's member is shown just above that
// storey's ceiling: the member's ceiling counts from the walls of its own
// storey unless the storeys carry one another, when the ground floor's lower
// wall crossing it counts.
TEST_F(TwoStoreyTest, ALoadAreaAtTheCeilingStandsOverTheWallsOfItsMembersStorey)
{
    CRTruss* pT = pUpperMember(0, 0);
    // A ceiling counted from the walls, not a fixed one.
    pT->m_dSupportLevel = 0.0;
    pT->m_bSupportLevelRelative = 0;
    CRLoadArea area;
    for (const CGPoint& p : {CGPoint(-500, -1000), CGPoint(6500, -1000), CGPoint(6500, 1000), CGPoint(-500, 1000)})
    {
        area.m_aPnts.Add(p);
        area.m_abActiveCorners.Add(area.m_abActiveCorners.GetSize() == 0);
    }
    struct Case
    {
        int nAllStoreys;
        double dHeight;
    };
    for (const Case& c : {Case{0, 5000.0 + 300.0}, Case{1, 2400.0 + 300.0}})
    {
        SCOPED_TRACE(c.nAllStoreys);
        m_doc->pGetCommon()->vSetInt(164, c.nAllStoreys);
        area.vUpdate();
        CRTrussAr aCovered;
        area.vGetCoveredTrusses(aCovered);
        ASSERT_EQ(aCovered.GetSize(), 1);
        EXPECT_NEAR(area.dGetLevelHeight(m_doc.get(), CRLoadArea::LEVEL_CEILING), c.dHeight, 1e-6);
    }
    m_doc->pGetCommon()->vSetInt(164, 0);
}

// A member that takes no load carries nothing, but a support that rests on
// it does not rest on nothing either: it leaves the unsupported supports.
TEST_F(AutoLoadTransferTest, ASupportOnAMemberThatTakesNoLoadIsNeitherCarriedNorUnsupported)
{
    CRTruss* pT = pAdd("T", CGPoint(0, 0, 0), CGPoint(6000, 0, 0));
    CRTruss* pBeam = pAdd("B", CGPoint(3000, -2000, 0), CGPoint(3000, 2000, 0), 2);
    pBeam->m_bActLTReceiver = 0;
    vSetSupports("T", {"1,100,0,90,2", "1,3000,0,90,2", "1,5900,0,90,2"});
    pT->vAssignLoadCarriers(m_doc.get());
    EXPECT_EQ(strCarriers(pT), "- - -");
    EXPECT_EQ(strOpen(pT), "0 2") << "the middle support rests on the beam";
}

// A diagonal hip crossed by one hip mono alone does not rest on it: the
// hip mono is carried by the hip, not the other way round. Any other truss
// rests on the hip mono that crosses it at its support.
TEST_F(AutoLoadTransferTest, ADiagonalHipDoesNotRestOnAHipMonoCrossingItAlone)
{
    struct Case
    {
        const char* pszName;
        int nVariant;
        const char* pszCarriers;
    };
    const Case aCases[] = {
        {"diagonal hip", 2, "-"},
        {"main truss", 0, "H:0"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss* pT = pAdd("T", CGPoint(0, 0, 0), CGPoint(4000, 4000, 0), 0, c.nVariant);
        pAdd("H", CGPoint(2000, -1000, 0), CGPoint(2000, 3000, 0), 0, 3);
        vSetSupports("T", {"1,2828.43,0,90,2"});
        pT->vAssignLoadCarriers(m_doc.get());
        EXPECT_EQ(strCarriers(pT), c.pszCarriers);
        for (INT_PTR i = 0; i < m_doc->pGetTrussAr()->GetSize(); ++i)
            delete m_doc->pGetTrussAr()->pGetTruss(i);
        m_doc->pGetTrussAr()->RemoveAll();
    }
}

// A hip mono of the Norwegian hip ends rests on the diagonal hip or on the
// hip crossing it at one point by the heights the design reports: of two
// overlapping supports the higher goes to the diagonal. Other hip ends
// leave it to the order of preference, in which the diagonal wins.
TEST_F(AutoLoadTransferTest, ANorwegianHipMonoChoosesBetweenDiagonalAndHipByItsSupportHeights)
{
    struct Case
    {
        const char* pszName;
        short nPolicy;
        const char *pszFirst, *pszSecond, *pszCarriers;
    };
    const Case aCases[] = {
        {"first support higher", 2, "1,3000,500,90,2", "1,3050,100,90,2", "D:0 H:1"},
        {"second support higher", 3, "1,3000,100,90,2", "1,3050,500,90,2", "H:0 D:1"},
        {"another hip end", 0, "1,3000,500,90,2", "1,3050,100,90,2", "D:0 D:1"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss* pT = pAdd("T", CGPoint(0, 0, 0), CGPoint(6000, 0, 0), 0, 3);
        pT->m_nHipPolicy = c.nPolicy;
        pAdd("D", CGPoint(2000, -1000, 0), CGPoint(4000, 1000, 0), 0, 2);
        pAdd("H", CGPoint(3000, -2000, 0), CGPoint(3000, 2000, 0), 0, 1);
        vSetSupports("T", {c.pszFirst, c.pszSecond});
        pT->vAssignLoadCarriers(m_doc.get());
        EXPECT_EQ(strCarriers(pT), c.pszCarriers);
        for (INT_PTR i = 0; i < m_doc->pGetTrussAr()->GetSize(); ++i)
            delete m_doc->pGetTrussAr()->pGetTruss(i);
        m_doc->pGetTrussAr()->RemoveAll();
    }
}

namespace
{
// What the load-transfer stages leave on every truss of the document, each
// truss named by its place in the list ("x" for one that is not in it).
std::vector<std::string> aStageResults(CKapDoc& doc)
{
    CRTrussAr& a = *doc.pGetTrussAr();
    auto strWho = [&](const CRTruss* p) {
        const int n = iFindInArray(a, p);
        return n >= 0 ? std::to_string(n) : std::string(p == nullptr ? "-" : "x");
    };
    auto strList = [&](const char* pszName, const CRTransferDataAr& aList) {
        std::string str = pszName;
        for (INT_PTR i = 0; i < aList.GetSize(); ++i)
        {
            char sz[96];
            std::snprintf(sz, sizeof sz, ":%d(%.3f,%.3f)", aList[i].m_nIndex, aList[i].m_Pnt.x, aList[i].m_Pnt.y);
            str += " " + strWho(aList[i].m_pObject) + sz;
        }
        return str + ";";
    };
    std::vector<std::string> aOut;
    for (INT_PTR k = 0; k < a.GetSize(); ++k)
    {
        const CRTrussAuxData& aux = *a.pGetTruss(k)->pGetAuxData();
        std::string str = strList("manual", aux.m_aManual) + strList(" manual in", aux.m_aManualIncoming) +
                          strList(" in", aux.m_aIncoming) + " carriers";
        for (INT_PTR i = 0; i < aux.m_aCarriers.GetSize(); ++i)
            str += " " + strWho(aux.m_aCarriers[i].first) + ":" + std::to_string(aux.m_aCarriers[i].second);
        str += "; open";
        for (INT_PTR i = 0; i < aux.m_aOpenSupports.GetSize(); ++i)
            str += " " + std::to_string(aux.m_aOpenSupports[i]);
        str += "; stations";
        for (INT_PTR i = 0; i < aux.m_aLoadStations.GetSize(); ++i)
        {
            char sz[32];
            std::snprintf(sz, sizeof sz, " %.3f", aux.m_aLoadStations[i]);
            str += sz;
        }
        aOut.push_back(str);
    }
    return aOut;
}

// The stages −1 to 3 run twice over the house as built, through the stages
// over the whole house and truss by truss (each truss asking every other
// one); the two give the same each time. Returns both runs' results.
std::vector<std::vector<std::string>> aStagesAsEachTrussFinds(CKapDoc& doc, const std::function<void()>& vBuild,
                                                 const std::string& strWhere)
{
    CRTrussAr& a = *doc.pGetTrussAr();
    vBuild();
    std::vector<std::string> aByStages[2];
    for (auto& aResults : aByStages)
    {
        a.vRunAuxStages(-1, 3, &doc);
        aResults = aStageResults(doc);
    }
    vBuild();
    std::vector<std::string> aByEachTruss[2];
    for (auto& aResults : aByEachTruss)
    {
        for (int nStage = -1; nStage <= 3; ++nStage)
            for (INT_PTR k = 0; k < a.GetSize(); ++k)
                a.pGetTruss(k)->vUpdateAuxPart(nStage, &doc);
        aResults = aStageResults(doc);
    }
    for (int nRun = 0; nRun < 2; ++nRun)
    {
        EXPECT_EQ(aByStages[nRun].size(), aByEachTruss[nRun].size()) << strWhere;
        for (size_t k = 0; k < aByStages[nRun].size() && k < aByEachTruss[nRun].size(); ++k)
            EXPECT_EQ(aByStages[nRun][k], aByEachTruss[nRun][k]) << strWhere << "run " << nRun << ", truss " << k;
    }
    return {aByStages[0], aByStages[1]};
}
} // namespace

// The stages over the whole house find, for each truss, the manual
// transfers onto it and the supports it carries without asking every other
// truss; they must give what each truss finds by asking every other one,
// also where a truss earlier in the stage pruned or moved its manual
// transfers before the truss they go to asks, or a later one has yet to.
TEST_F(AutoLoadTransferTest, TheStagesOverTheHouseGiveWhatEachTrussFindsByAskingEveryOther)
{
    // A beam where B1 is, but not one of the house's.
    CRTruss outside;
    outside.m_Type = CRTrussType(2, 0);
    outside.m_Pnt[0] = CGPoint(3000, -1000, 0);
    outside.m_Pnt[1] = CGPoint(3000, 7000, 0);
    outside.m_dWidth = 45;
    outside.m_nPlies = 1;
    outside.m_nRefLine = 1;
    outside.vUpdateDesignLine();
    auto vBuild = [&]() {
        CRTrussAr& a = *m_doc->pGetTrussAr();
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            delete a.pGetTruss(i);
        a.RemoveAll();
        // Rows resting on two beams, one row with two supports on the first
        // beam; a beam comes before the rows, the other after them.
        CRTruss* pB1 = pAdd("B1", CGPoint(3000, -1000, 0), CGPoint(3000, 7000, 0), 2);
        std::vector<CRTruss*> aRows;
        for (int r = 0; r < 10; ++r)
            aRows.push_back(pAdd(r == 4 ? "D" : "R", CGPoint(0, 600.0 * r, 0), CGPoint(9000, 600.0 * r, 0)));
        CRTruss* pB2 = pAdd("B2", CGPoint(6000, -1000, 0), CGPoint(6000, 7000, 0), 2);
        // Two trusses each reported as resting on the other, twice.
        CRTruss* pA = pAdd("A", CGPoint(0, 9000, 0), CGPoint(6000, 9000, 0));
        CRTruss* pC = pAdd("C", CGPoint(3000, 8000, 0), CGPoint(3000, 12000, 0));
        CRTruss* pA2 = pAdd("A2", CGPoint(0, 14000, 0), CGPoint(6000, 14000, 0));
        CRTruss* pC2 = pAdd("C2", CGPoint(3000, 13000, 0), CGPoint(3000, 17000, 0));
        vSetSupports("R", {"1,100,0,90,2", "1,3000,0,90,2", "1,6000,0,90,2", "1,8900,0,90,2"});
        vSetSupports("D", {"1,2960,0,90,2", "1,3040,0,90,2", "1,6000,0,90,2"});
        vSetSupports("A", {"1,3000,0,90,2"});
        vSetSupports("C", {"1,1000,0,90,2"});
        vSetSupports("A2", {"1,3000,0,90,2"});
        vSetSupports("C2", {"1,1000,0,90,2"});
        // Manual carriers: kept ones whose points the stage moves, onto
        // trusses before and after their source; ones pruned for a carrier
        // that is not in the house, a support the results do not have, or a
        // carrier that does not meet the support; two onto one carrier.
        auto vManual = [](CRTruss* pSource, int nIndex, CRTruss* pCarrier) {
            CRTransferData manual;
            manual.m_nIndex = nIndex;
            manual.m_Pnt = CGPoint(-77, -77, 0);
            manual.m_pObject = pCarrier;
            pSource->pGetAuxData()->m_aManual.Add(manual);
        };
        vManual(aRows[1], 2, pB2);      // kept, carrier after the source
        vManual(aRows[2], 1, pB1);      // kept, carrier before the source
        vManual(aRows[2], 2, pB1);      // pruned: B1 does not meet the support at 6000
        vManual(aRows[3], 1, &outside); // pruned: not in the house
        vManual(aRows[3], 3, pB2);      // pruned: B2 is nowhere near the last support
        vManual(aRows[6], 7, pB1);      // pruned: no eighth support
        vManual(aRows[6], 1, pB1);      // kept
        vManual(aRows[8], 2, pB2);      // kept
        vManual(aRows[8], 1, aRows[9]); // pruned: row 9 lies beside row 8
        vManual(pC2, 0, pA2);           // kept: pA2's support then loses it to no loop
        vManual(aRows[9], 2, pB2);      // kept
        (void)pA;
        (void)pC;
    };
    m_doc->vSetCommonInt(72, 1);
    const std::vector<std::vector<std::string>> aByStages = aStagesAsEachTrussFinds(*m_doc, vBuild, "");
    ASSERT_EQ(aByStages[1].size(), size_t(m_doc->pGetTrussAr()->GetSize()));
    // The house shows what the comparison is about.
    const std::string& strB2 = aByStages[0][11];
    EXPECT_NE(strB2.find("manual in 2:2"), std::string::npos) << strB2;
    EXPECT_NE(strB2.find(" in 1:2"), std::string::npos) << "rows rest on B2 too: " << strB2;
    const std::string& strB1 = aByStages[1][0];
    EXPECT_NE(strB1.find("; in 1:1(3000.000,-0.000) 2:1(3000.000,600.000) 4:1(3000.000,1800.000) "
                         "5:0(3000.000,2400.000) 5:1(3000.000,2400.000)"),
              std::string::npos)
        << "two supports of one row on B1: " << strB1;
    EXPECT_EQ(aByStages[1][4].rfind("manual 0:3(", 0), std::string::npos) << "the pruned entry is gone";
    EXPECT_NE(aByStages[0][3].find("manual 0:1("), std::string::npos) << aByStages[0][3];
}

namespace
{
// Every wall support and wall bearing a stage recorded, with its lower
// bound, to the last bit.
std::vector<std::string> aWallRecords(CKapDoc& doc)
{
    std::vector<std::string> aOut;
    CRTrussAr& a = *doc.pGetTrussAr();
    for (INT_PTR k = 0; k < a.GetSize(); ++k)
    {
        const CRTrussAuxData& aux = *a.pGetTruss(k)->pGetAuxData();
        std::string str;
        for (const auto* pList : {&aux.m_aWallSupports, &aux.m_aWallBearings})
        {
            for (INT_PTR i = 0; i < pList->GetSize(); ++i)
            {
                char sz[160];
                std::snprintf(sz, sizeof sz, " (%a,%a,%a)", pList->GetAt(i).x, pList->GetAt(i).y, pList->GetAt(i).z);
                str += sz;
            }
            str += ";";
        }
        for (const auto* pLow : {&aux.m_aWallSupportLow, &aux.m_aWallBearingLow})
        {
            for (INT_PTR i = 0; i < pLow->GetSize(); ++i)
            {
                char sz[48];
                std::snprintf(sz, sizeof sz, " %a", pLow->GetAt(i));
                str += sz;
            }
            str += ";";
        }
        aOut.push_back(str);
    }
    return aOut;
}
} // namespace

// The stages over the whole house measure each wall's outline once while
// the walls keep none of their own (as right after a read); every truss
// must find on them what it finds measuring them itself: walls at angles
// and mitred at their corners, walls of two builds whose layers end on each
// other's, trusses crossing several walls or only reaching into one, loose
// rafters that look for end walls, a member on the storey above.
TEST_F(AutoLoadTransferTest, TheStagesFindOnTheWallsWhatEachTrussFindsMeasuringThemItself)
{
    auto pType = [&](double dWidth, std::initializer_list<double> layers) {
        auto p = std::make_unique<CRWallType>();
        CArray<double, double> a;
        for (double d : layers)
            a.Add(d);
        p->vSetGeometry(dWidth, a, CRWallType::KIND_OUTER);
        p->m_bSupport = TRUE;
        m_aTypes.push_back(std::move(p));
        return m_aTypes.back().get();
    };
    CRWallType* pThin = pType(200.0, {0.0, 100.0});
    CRWallType* pThick = pType(300.0, {0.0, 120.0, 180.0, 120.0});
    auto vBuild = [&]() {
        CRTrussAr& a = *m_doc->pGetTrussAr();
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            delete a.pGetTruss(i);
        a.RemoveAll();
        CRWallAr& aWalls = *m_doc->pGetWallAr();
        for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
            delete aWalls.GetAt(i);
        aWalls.RemoveAll();
        // Four outer walls round a quadrilateral, one of them at an angle,
        // linked at their corners; two of another build.
        const CGPoint corners[4] = {CGPoint(0, 0, 0), CGPoint(12000, 0, 0), CGPoint(13500, 8000, 0), CGPoint(0, 8000, 0)};
        CRWall* aOuter[4] = {};
        for (int i = 0; i < 4; ++i)
        {
            aOuter[i] = pWall(corners[i], corners[(i + 1) % 4]);
            aOuter[i]->pWallType = i % 2 == 0 ? pThin : pThick;
        }
        for (int i = 0; i < 4; ++i)
            aOuter[i]->vLinkTo(1, aOuter[(i + 1) % 4]);
        // An inner wall across the middle at a slant, and a low wall on the
        // storey above.
        pWall(CGPoint(6000, 300, 0), CGPoint(7000, 7700, 0), CRWallType::KIND_INNER);
        pWall(CGPoint(3000, 1000, 0), CGPoint(3000, 7000, 0), CRWallType::KIND_OUTER, 1, 2400.0);
        // Rows over the whole width, some at angles, crossing three or four
        // walls; short ones that reach into one wall only.
        for (int r = 0; r < 8; ++r)
        {
            const double y = 500.0 + 900.0 * r;
            pAdd(r % 3 == 0 ? "S" : "R", CGPoint(-300, y, 0), CGPoint(14000, y + 120.0 * (r % 4), 0));
        }
        pAdd("Q", CGPoint(11800, 4000, 0), CGPoint(13500, 4500, 0));
        pAdd("P", CGPoint(-150, 200, 0), CGPoint(2000, 2200, 0));
        pAdd("U", CGPoint(1000, -500, 0), CGPoint(1500, 8600, 0));
        // Loose rafters, one with its end over a wall it does not bear on.
        pAdd("L", CGPoint(200, 1000, 0), CGPoint(200, 7900, 0), 5, 0);
        pAdd("L2", CGPoint(9000, -200, 0), CGPoint(9800, 8100, 0), 5, 0);
        pAdd("H", CGPoint(500, 500, 2400), CGPoint(5500, 7500, 2400), 0, 0, 2400.0)->vSetLayer(1);
        vSetSupports("R", {"1,100,0,90,2", "1,6500,0,90,2", "1,12000,0,90,2"});
        vSetSupports("S", {"1,100,0,90,2", "1,12000,0,90,2"});
    };
    vBuild();
    m_doc->vSetCommonInt(72, 1);
    CRTrussAr& a = *m_doc->pGetTrussAr();
    a.vRunAuxStages(-1, 1, m_doc.get());
    const std::vector<std::string> aByStages = aWallRecords(*m_doc), aStagesLists = aStageResults(*m_doc);
    vBuild();
    for (int nStage = -1; nStage <= 1; ++nStage)
        for (INT_PTR k = 0; k < a.GetSize(); ++k)
            a.pGetTruss(k)->vUpdateAuxPart(nStage, m_doc.get());
    const std::vector<std::string> aByEachTruss = aWallRecords(*m_doc), aEachLists = aStageResults(*m_doc);
    ASSERT_EQ(aByStages.size(), aByEachTruss.size());
    int nWithSupports = 0;
    for (size_t k = 0; k < aByStages.size(); ++k)
    {
        EXPECT_EQ(aByStages[k], aByEachTruss[k]) << "truss " << k;
        EXPECT_EQ(aStagesLists[k], aEachLists[k]) << "truss " << k;
        nWithSupports += aByStages[k].rfind(" (", 0) == 0 ? 1 : 0;
    }
    // The house shows what the comparison is about: the walls carry most
    // of its trusses, several of them more than twice.
    EXPECT_GE(nWithSupports, 10);
    EXPECT_NE(aByStages[0].find(") (", aByStages[0].find(") (") + 1), std::string::npos) << aByStages[0];
}

// The carriers' stage over the whole house looks only among the trusses near
// each one (with those it is linked to, the first of its pair and the
// posts); on houses of members of every kind, at every angle and level,
// with supports beyond their ends, same marks and layers, links and pairs to
// members far away and a post far off parallel to a truss, it must find what
// each truss finds by asking every other one.
TEST_F(AutoLoadTransferTest, TheCarriersStageAmongTheNearTrussesFindsWhatAskingEveryTrussFinds)
{
    struct SKind
    {
        short nFamily, nVariant;
    };
    const SKind aKinds[] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 0}, {2, 0}, {5, 0},
                            {5, 1}, {5, 4}, {5, 6}, {5, 9}, {5, 10}, {5, 13}, {8, 0}};
    int nCarriedInAll = 0, nPrunedInAll = 0;
    for (unsigned nSeed = 1; nSeed <= 12; ++nSeed)
    {
        auto vBuild = [&]() {
            std::mt19937 rng(nSeed);
            auto dUniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
            auto nPick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
            CRTrussAr& a = *m_doc->pGetTrussAr();
            std::set<CRTruss*> setMade;
            for (INT_PTR i = 0; i < a.GetSize(); ++i)
                if (setMade.insert(a.pGetTruss(i)).second)
                    delete a.pGetTruss(i);
            a.RemoveAll();
            m_doc->vSetCommonInt(157, nSeed % 3 == 0 ? 0 : 1);
            m_doc->vSetCommonInt(55, int(nSeed % 2));
            const char* const aMarks[] = {"A", "B", "C", "D", "E", "F", "G"};
            std::vector<CRTruss*> aMade;
            for (int k = 0; k < 36; ++k)
            {
                // Rows at 600 centres, some turned, the rest anywhere.
                CGPoint p0, p1;
                if (k < 12)
                {
                    p0 = CGPoint(600.0 * k, 0, 0);
                    p1 = CGPoint(600.0 * k + (k % 4 == 0 ? 300.0 : 0.0), 6000, 0);
                }
                else
                {
                    p0 = CGPoint(dUniform(-2000, 12000), dUniform(-2000, 9000), 0);
                    const double dAngle = nPick(3) == 0 ? 90.0 * nPick(4) : dUniform(0, 360);
                    const double dLength = dUniform(300, 8000);
                    p1 = CGPoint(p0.x + dLength * dCosDeg(dAngle), p0.y + dLength * dSinDeg(dAngle), 0);
                }
                const SKind kind = k < 12 ? SKind{0, 0} : aKinds[nPick(int(std::size(aKinds)))];
                const double dLevel = 1200.0 * nPick(3);
                CRTruss* p = pAdd(aMarks[nPick(7)], p0, p1, kind.nFamily, kind.nVariant, dLevel);
                p->m_nPlies = short(1 + nPick(3));
                if (nPick(6) == 0)
                    p->vSetLayer(1);
                aMade.push_back(p);
            }
            // Far off: a post parallel to the first row, a beam the second
            // row ends on, and the first of the third row's pair, beside it
            // as far as a pair's first may lie.
            CRTruss* pPost = pAdd("P", CGPoint(90000, 1000, 0), CGPoint(90000, 4000, 0), 5, 10);
            CRTruss* pFarEnd = pAdd("Z", CGPoint(-100000, 20000, 0), CGPoint(100000, 20000, 0), 2, 0);
            CRTruss* pFarFirst = pAdd("Y", CGPoint(-5500, 0, 0), CGPoint(-5500, 6000, 0));
            aMade[1]->m_nEndState[1] = 1;
            aMade[1]->m_pEndObject[1] = pFarEnd;
            aMade[1]->m_nEndCode[1] = 3;
            auto* pPair = new CRTrussPair;
            pPair->m_pFirst = pFarFirst;
            pPair->m_pSecond = aMade[2];
            pFarFirst->vSetPair(pPair);
            aMade[2]->vSetPair(pPair);
            // A list that holds a truss twice asks it twice.
            if (nSeed % 2 == 0)
                a.Add(pFarFirst);
            (void)pPost;
            // Each design's supports, some beyond its ends, one of another kind.
            for (const char* pszName : {"A", "B", "C", "D", "E", "F", "G", "P", "Z", "Y"})
            {
                std::vector<std::string> aTexts;
                const int nSupports = 1 + nPick(4);
                for (int s = 0; s < nSupports; ++s)
                {
                    char sz[96];
                    std::snprintf(sz, sizeof sz, "%d,%.1f,%.1f,%.1f,%d,%d,%d", nPick(5) == 0 ? 4 : 1,
                                  dUniform(-600, 8600), 100.0 * nPick(4), dUniform(45, 200), nPick(6) == 0 ? 0 : 2,
                                  nPick(4) == 0 ? 2 : 0, nPick(5) == 0 ? 200 : -1);
                    aTexts.push_back(sz);
                }
                auto* pList = new CPtrArray;
                for (const std::string& str : aTexts)
                {
                    auto* pRecord = new CRSupportRecord;
                    EXPECT_TRUE(pRecord->bParse(str.c_str(), -1)) << str;
                    pList->Add(pRecord);
                }
                vRemoveSupportList(m_doc->pGetLoadTransferMap(), pszName);
                m_doc->pGetLoadTransferMap()->SetAt(pszName, pList);
            }
        };
        m_doc->vSetCommonInt(72, 1);
        aStagesAsEachTrussFinds(*m_doc, vBuild, "seed " + std::to_string(nSeed) + ", ");
        CRTrussAr& a = *m_doc->pGetTrussAr();
        for (INT_PTR k = 0; k < a.GetSize(); ++k)
        {
            const CRTrussAuxData& aux = *a.pGetTruss(k)->pGetAuxData();
            for (INT_PTR i = 0; i < aux.m_aCarriers.GetSize(); ++i)
                nCarriedInAll += aux.m_aCarriers[i].first != nullptr ? 1 : 0;
            const int nSupports = nGetSupportCount(m_doc->pGetLoadTransferMap(), a.pGetTruss(k)->m_strDesignName);
            nPrunedInAll += nSupports - int(aux.m_aCarriers.GetSize()) > 0 ? 1 : 0;
        }
    }
    // The document owns each truss once.
    CRTrussAr& aLeft = *m_doc->pGetTrussAr();
    std::set<CRTruss*> setLeft;
    for (INT_PTR i = 0; i < aLeft.GetSize(); ++i)
        if (!setLeft.insert(aLeft.pGetTruss(i)).second)
            aLeft.RemoveAt(i--);
    // The houses show what the comparison is about: many supports carried.
    EXPECT_GE(nCarriedInAll, 20);
    EXPECT_GE(nPrunedInAll, 1);
}
