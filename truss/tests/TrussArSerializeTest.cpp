// The project's truss block: one record per mark, the own quantities per
// mark and production set, the trusses and their pair flags; and the stored
// references to truss points and the joist macro's points.
#include "platform/afx/tests/ExpectAfxThrow.h"

#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "loads/RTrussAuxData.h"
#include "dialogs/VersionTable.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "project/RCommon.h"
#include "runtime/Profile.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <vector>

namespace
{

constexpr short nCurrent = 590;

class TrussArSerializeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vSetForcedDoc(&m_doc);
        m_doc.m_nFormatVersion = nCurrent;
    }
    void TearDown() override
    {
        m_doc.pGetTrussAr()->RemoveAll();
        for (INT_PTR i = 0; i < m_loaded.GetSize(); ++i)
            delete m_loaded.pGetTruss(i);
        vSetForcedDoc(nullptr);
    }
    CRTruss& Add(const char* pszMark, short nSet = 1, int nQuantity = 1)
    {
        m_trusses.push_back(std::make_unique<CRTruss>());
        CRTruss& t = *m_trusses.back();
        t.m_strMark = pszMark;
        t.m_nProductionSet = nSet;
        t.m_nQuantity = nQuantity;
        m_doc.pGetTrussAr()->Add(&t);
        return t;
    }
    template <class F> std::vector<BYTE> aStore(F fn)
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar.m_pDocument = &m_doc;
            fn(ar);
            ar.Close();
        }
        std::vector<BYTE> aBytes((size_t)file.GetLength());
        file.SeekToBegin();
        file.Read(aBytes.data(), (UINT)aBytes.size());
        return aBytes;
    }
    template <class F> void vLoad(std::vector<BYTE> aBytes, F fn)
    {
        CMemFile file(aBytes.data(), (UINT)aBytes.size());
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = &m_doc;
        fn(ar);
    }
    std::vector<BYTE> aStoreList()
    {
        return aStore([&](CArchive& ar) { m_doc.pGetTrussAr()->Serialize(ar); });
    }
    // The stored list read as another document's own list, that document
    // being the current one.
    static void vLoadListInto(CKapDoc& other, const std::vector<BYTE>& aBytes)
    {
        vSetForcedDoc(&other);
        CMemFile file(const_cast<BYTE*>(aBytes.data()), (UINT)aBytes.size());
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = &other;
        other.pGetTrussAr()->Serialize(ar);
    }
    static WORD nWordAt(const std::vector<BYTE>& a, size_t i) { return WORD(a[i] | (a[i + 1] << 8)); }

    CKapDoc m_doc;
    std::vector<std::unique_ptr<CRTruss>> m_trusses;
    CRTrussAr m_loaded;
};

TEST_F(TrussArSerializeTest, OneMarkRecordPerExactMarkAndTheTrussesComeBack)
{
    Add("A");
    Add("a");
    Add("A");
    const std::vector<BYTE> aBytes = aStoreList();
    ASSERT_GE(aBytes.size(), 4u);
    EXPECT_EQ(nWordAt(aBytes, 0), 2);
    // The first record starts with the first mark as a counted text.
    EXPECT_EQ(aBytes[2], 1);
    EXPECT_EQ(aBytes[3], 'A');
    // No truss of the list heads a pair: the block ends in their flags.
    ASSERT_GE(aBytes.size(), 6u);
    for (size_t i = aBytes.size() - 6; i < aBytes.size(); ++i)
        EXPECT_EQ(aBytes[i], 0);

    vLoad(aBytes, [&](CArchive& ar) { m_loaded.Serialize(ar); });
    ASSERT_EQ(m_loaded.GetSize(), 3);
    for (INT_PTR i = 0; i < 3; ++i)
        EXPECT_TRUE(m_loaded.pGetTruss(i)->IsKindOf(RUNTIME_CLASS(CRTruss)));
}

TEST_F(TrussArSerializeTest, OwnQuantitiesAreStoredPerMarkAndSetOnlyWhenTheProjectKeepsThem)
{
    Add("A", 1, 7);
    Add("A", 1, 7);
    Add("A", 2, 3);
    m_doc.pGetCommon()->vSetInt(254, 0);
    const std::vector<BYTE> aWithout = aStoreList();
    m_doc.pGetCommon()->vSetInt(254, 1);
    const std::vector<BYTE> aWith = aStoreList();
    // Two keys "A:1" and "A:2", each a one-letter text, a 16-bit set, a
    // 32-bit quantity and a byte.
    EXPECT_EQ(aWith.size() - aWithout.size(), 2u * (2 + 2 + 4 + 1));

    // The two records follow each other: mark, set, quantity, type-number flag.
    const BYTE aRecords[] = {1, 'A', 1, 0, 7, 0, 0, 0, 1, 1, 'A', 2, 0, 3, 0, 0, 0, 1};
    const auto it = std::search(aWith.begin(), aWith.end(), std::begin(aRecords), std::end(aRecords));
    EXPECT_NE(it, aWith.end());
    vLoad(aWith, [&](CArchive& ar) { m_loaded.Serialize(ar); });
    EXPECT_EQ(m_loaded.GetSize(), 3);
}

TEST_F(TrussArSerializeTest, EachTrussTakesTheFirstQuantityRecordOfItsMarkWithoutCaseAndItsSet)
{
    // Marks alike but for case (also beyond ASCII) or a trailing blank, over
    // four sets, each truss with a quantity and a type-number flag of its own.
    const char* const aMarks[] = {"A", "a", "\xC9" "1", "\xE9" "1", "B7", "b7 ", "C"};
    for (int i = 0; i < 90; ++i)
    {
        CRTruss& t = Add(aMarks[(i * 5 + i / 7) % 7], short((i * 3 + i / 5) % 4), 100 + i);
        t.m_bTypeNoActive = (i * 7) % 3 == 0 ? 0 : 1;
    }
    m_doc.pGetCommon()->vSetInt(254, 1);
    const std::vector<BYTE> aBytes = aStoreList();

    // The records as written: one per mark as spelt and set, in list order.
    const CRTrussAr& aStored = *m_doc.pGetTrussAr();
    std::vector<BYTE> aRecords(2);
    int nRecords = 0;
    for (INT_PTR i = 0; i < aStored.GetSize(); ++i)
    {
        const CRTruss& t = *aStored.pGetTruss(i);
        bool bFirst = true;
        for (INT_PTR j = 0; j < i && bFirst; ++j)
            bFirst = !(aStored.pGetTruss(j)->m_strMark == t.m_strMark &&
                       aStored.pGetTruss(j)->m_nProductionSet == t.m_nProductionSet);
        if (!bFirst)
            continue;
        ++nRecords;
        aRecords.push_back(BYTE(t.m_strMark.GetLength()));
        for (int k = 0; k < t.m_strMark.GetLength(); ++k)
            aRecords.push_back(BYTE(t.m_strMark[k]));
        for (int k = 0; k < 2; ++k)
            aRecords.push_back(BYTE(t.m_nProductionSet >> (8 * k)));
        for (int k = 0; k < 4; ++k)
            aRecords.push_back(BYTE(t.m_nQuantity >> (8 * k)));
        aRecords.push_back(BYTE(t.m_bTypeNoActive));
    }
    aRecords[0] = BYTE(nRecords);
    aRecords[1] = BYTE(nRecords >> 8);
    EXPECT_GT(nRecords, 20);
    EXPECT_NE(std::search(aBytes.begin(), aBytes.end(), aRecords.begin(), aRecords.end()), aBytes.end());

    CKapDoc other;
    other.m_nFormatVersion = nCurrent;
    vLoadListInto(other, aBytes);
    CRTrussAr& list = *other.pGetTrussAr();
    ASSERT_EQ(list.GetSize(), aStored.GetSize());
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
    {
        // The first truss of the mark, without case, and set speaks for it.
        const CRTruss& t = *aStored.pGetTruss(i);
        INT_PTR j = 0;
        while (aStored.pGetTruss(j)->m_strMark.CompareNoCase(t.m_strMark) != 0 ||
               aStored.pGetTruss(j)->m_nProductionSet != t.m_nProductionSet)
            ++j;
        EXPECT_EQ(list.pGetTruss(i)->m_nQuantity, aStored.pGetTruss(j)->m_nQuantity) << i;
        EXPECT_EQ(list.pGetTruss(i)->m_bTypeNoActive, aStored.pGetTruss(j)->m_bTypeNoActive) << i;
        EXPECT_EQ(list.pGetTruss(i)->m_strMark, t.m_strMark) << i;
    }
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        delete list.pGetTruss(i);
    list.RemoveAll();
    vSetForcedDoc(&m_doc);
}

TEST_F(TrussArSerializeTest, LinksBetweenTrussesComeBackToTheTrussesAtTheSamePlaces)
{
    // Ends and cut partners naming trusses earlier and later in the list,
    // the same truss from many, and trusses the list does not hold.
    constexpr int nTrusses = 60;
    for (int i = 0; i < nTrusses; ++i)
        Add(i % 2 == 0 ? "A" : "B");
    CRTruss outside, alsoOutside;
    CRTrussAr& list = *m_doc.pGetTrussAr();
    auto target = [&](int i, int e) -> CRTruss* {
        const int k = (i * 7 + e * 13) % (nTrusses + 5);
        return k == nTrusses ? &outside : k == nTrusses + 1 ? &alsoOutside : k > nTrusses ? nullptr : list.pGetTruss(k);
    };
    for (int i = 0; i < nTrusses; ++i)
        for (short e = 0; e < 2; ++e)
        {
            CRTruss& t = *list.pGetTruss(i);
            t.m_pEndObject[e] = target(i, e);
            t.m_nEndCode[e] = t.m_pEndObject[e] != nullptr ? short(2 + e) : short(0);
            t.pGetAuxData()->m_pCutPartner.vSet(e, target(i, e + 2));
        }
    const std::vector<BYTE> aBytes = aStoreList();

    CKapDoc other;
    other.m_nFormatVersion = nCurrent;
    vLoadListInto(other, aBytes);
    CRTrussAr& back = *other.pGetTrussAr();
    ASSERT_EQ(back.GetSize(), nTrusses);
    auto place = [&](const CRTruss* p) -> CRTruss* {
        for (int k = 0; k < nTrusses; ++k)
            if (list.pGetTruss(k) == p)
                return back.pGetTruss(k);
        return nullptr;
    };
    for (int i = 0; i < nTrusses; ++i)
        for (short e = 0; e < 2; ++e)
        {
            EXPECT_EQ(back.pGetTruss(i)->m_pEndObject[e], place(target(i, e))) << i << " end " << e;
            EXPECT_EQ(back.pGetTruss(i)->pGetAuxData()->m_pCutPartner[e], place(target(i, e + 2)))
                << i << " cut partner " << e;
        }
    for (INT_PTR i = 0; i < back.GetSize(); ++i)
        delete back.pGetTruss(i);
    back.RemoveAll();
    vSetForcedDoc(&m_doc);
}

TEST_F(TrussArSerializeTest, OldFormatsKeepOnlyTheObjectArray)
{
    Add("A");
    m_doc.m_nFormatVersion = 128;
    const std::vector<BYTE> aOld = aStoreList();
    CRObAr plain;
    plain.Add(m_doc.pGetTrussAr()->GetAt(0));
    const std::vector<BYTE> aPlain = aStore([&](CArchive& ar) { plain.Serialize(ar); });
    EXPECT_EQ(aOld, aPlain);
}

TEST_F(TrussArSerializeTest, APairFlagWithoutItsRecordIsRefused)
{
    // The flag promises a pair record that the block does not hold.
    Add("A");
    std::vector<BYTE> aBytes = aStoreList();
    aBytes[aBytes.size() - 2] = 1;
    EXPECT_AFX_THROW(vLoad(aBytes, [&](CArchive& ar) { m_loaded.Serialize(ar); }), CArchiveException);
}

TEST_F(TrussArSerializeTest, MarkRecordKeepsItsValuesAtTheCurrentFormat)
{
    CRTruss t;
    t.m_strMark = "M7";
    t.m_dWidth = 45.0;
    t.m_Type = CRTrussType(3, 4);
    t.m_strJobText[6] = "D-12";
    t.m_nSetting14 = 5;
    t.m_dLoadCC = 1200.0;
    t.m_bEndOption[1] = 1;
    t.m_bTransferChamfer = 0;
    t.m_dSpacing = 450.0;
    t.m_nSystemFamily = 2;
    t.m_dSysReturnSpan = 1500.0;
    t.m_dSysSupWidthR = 90.0;
    t.m_nQuantity = 12;
    t.m_bSysOverhangSupR = 1;
    t.m_nStored270 = 9;
    t.m_nJoistWebType = 14;
    t.m_nDormerType[1] = -2;
    t.m_nRafterEnd[0] = 3;
    t.m_strSetting22 = "X";
    t.m_nSpanLimitSB = 2500;
    t.m_nAddThinWebs = 2;
    t.m_nAtticHat = 4;
    t.m_dBearingOffset[1] = 25.0;
    t.m_nWebStrengthening[1] = 40;
    t.m_bGirderFixing = 1;
    t.m_bDesignCaseAuto = 0;
    t.m_bAutoLadderCount = 1;
    const std::vector<BYTE> aBytes = aStore([&](CArchive& ar) { CRTrussAr::vWriteMarkRecord(ar, t); });
    CRTruss r;
    vLoad(aBytes, [&](CArchive& ar) { CRTrussAr::vReadMarkRecord(ar, r); });
    EXPECT_EQ(r.m_strMark, "M7");
    EXPECT_EQ(r.m_Type.m_nFamily, 3);
    EXPECT_EQ(r.m_Type.m_nVariant, 4);
    EXPECT_EQ(r.m_strJobText[6], "D-12");
    EXPECT_EQ(r.m_nSetting14, 5);
    EXPECT_DOUBLE_EQ(r.m_dLoadCC, 1200.0);
    EXPECT_EQ(r.m_bEndOption[1], 1);
    EXPECT_EQ(r.m_bTransferChamfer, 0);
    EXPECT_DOUBLE_EQ(r.m_dSpacing, 450.0);
    EXPECT_EQ(r.m_nSystemFamily, 2);
    EXPECT_DOUBLE_EQ(r.m_dSysReturnSpan, 1500.0);
    EXPECT_DOUBLE_EQ(r.m_dSysSupWidthR, 90.0);
    EXPECT_EQ(r.m_nQuantity, 12);
    EXPECT_EQ(r.m_bSysOverhangSupR, 1);
    EXPECT_EQ(r.m_nStored270, 9);
    EXPECT_EQ(r.m_nJoistWebType, 14);
    EXPECT_EQ(r.m_nDormerType[1], -2);
    EXPECT_EQ(r.m_nRafterEnd[0], 3);
    EXPECT_EQ(r.m_strSetting22, "X");
    EXPECT_EQ(r.m_nSpanLimitSB, 2500);
    EXPECT_EQ(r.m_nAddThinWebs, 2);
    EXPECT_EQ(r.m_nAtticHat, 4);
    EXPECT_DOUBLE_EQ(r.m_dBearingOffset[1], 25.0);
    EXPECT_EQ(r.m_nWebStrengthening[1], 40);
    EXPECT_EQ(r.m_bGirderFixing, 1);
    EXPECT_EQ(r.m_bDesignCaseAuto, 0);
    EXPECT_EQ(r.m_bAutoLadderCount, 1);
    // Nothing is left over: the reader took exactly what the writer gave.
    const std::vector<BYTE> aAgain = aStore([&](CArchive& ar) { CRTrussAr::vWriteMarkRecord(ar, r); });
    EXPECT_EQ(aAgain, aBytes);
}

TEST_F(TrussArSerializeTest, MarkRecordSubtypesFollowTheFormat)
{
    struct Case
    {
        short nWriteFormat, nReadFormat, nFamily, nVariant, nExpected;
    };
    const short nOldBracing = short(nGetFormatVersionOf(10));
    const Case aCases[] = {
        {nOldBracing, nOldBracing, 4, 2, 0},  // K bracing unknown to the old program
        {nOldBracing, nOldBracing, 4, 3, 3},
        {nCurrent, nCurrent, 4, 2, 2},
        {166, 166, 5, 1, 3},                  // both loose-timber renumberings
        {167, 167, 5, 2, 3},
        {167, 167, 5, 1, 1},
        {392, 392, 0, 7, 9},
        {393, 393, 0, 7, 7},
    };
    for (const Case& c : aCases)
    {
        CRTruss t;
        t.m_Type = CRTrussType(c.nFamily, c.nVariant);
        m_doc.m_nFormatVersion = c.nWriteFormat;
        const std::vector<BYTE> aBytes = aStore([&](CArchive& ar) { CRTrussAr::vWriteMarkRecord(ar, t); });
        m_doc.m_nFormatVersion = c.nReadFormat;
        CRTruss r;
        vLoad(aBytes, [&](CArchive& ar) { CRTrussAr::vReadMarkRecord(ar, r); });
        EXPECT_EQ(r.m_Type.m_nVariant, c.nExpected) << c.nWriteFormat << " " << c.nFamily << "/" << c.nVariant;
    }
}

TEST_F(TrussArSerializeTest, OlderMarkRecordsTakeTheProjectDefaults)
{
    m_doc.pGetCommon()->vSetInt(231, 12);
    m_doc.pGetCommon()->vSetInt(322, 1800);
    m_doc.pGetCommon()->vSetInt(341, 4200);
    CRTruss t;
    t.m_nJoistWebType = 14;
    t.m_nSpanLimitSB = 2100;
    t.m_nSpanLimitTwoSB = 5100;
    t.m_nAtticHat = 3;
    t.m_bAutoLadderCount = 1;
    for (short nFormat : {short(338), short(400), short(585)})
    {
        m_doc.m_nFormatVersion = nFormat;
        const std::vector<BYTE> aBytes = aStore([&](CArchive& ar) { CRTrussAr::vWriteMarkRecord(ar, t); });
        CRTruss r;
        vLoad(aBytes, [&](CArchive& ar) { CRTrussAr::vReadMarkRecord(ar, r); });
        // Below 339 the project's web type; up to 585 the joist height
        // stored instead turns back into the web type.
        EXPECT_EQ(r.m_nJoistWebType, nFormat < 339 ? 12 : 14) << nFormat;
        EXPECT_EQ(r.m_nSpanLimitSB, nFormat < 484 ? 1800 : t.m_nSpanLimitSB) << nFormat;
        EXPECT_EQ(r.m_nSpanLimitTwoSB, nFormat < 484 ? 4200 : t.m_nSpanLimitTwoSB) << nFormat;
        EXPECT_EQ(r.m_nAtticHat, nFormat < 486 ? -1 : 3) << nFormat;
        EXPECT_EQ(r.m_bAutoLadderCount, nFormat >= 402 ? 1 : 0) << nFormat;
    }
}

TEST_F(TrussArSerializeTest, TrussReferencesStoreTheListIndex)
{
    Add("A");
    CRTruss& b = Add("B");
    CRIDTruss ref;
    ref.vSetObject(&b);
    ref.m_nEnd = 1;
    ref.m_nOutline = 0;
    ref.m_nPly = 2;
    struct Case
    {
        short nFormat, nOutline, nPly;
    };
    for (const Case& c : {Case{nCurrent, 0, 2}, Case{119, 2, 2}, Case{100, 2, 0}})
    {
        m_doc.m_nFormatVersion = c.nFormat;
        const std::vector<BYTE> aBytes = aStore([&](CArchive& ar) { ref.Serialize(ar); });
        EXPECT_EQ(nWordAt(aBytes, 4), 1);
        CRIDTruss r;
        vLoad(aBytes, [&](CArchive& ar) { r.Serialize(ar); });
        EXPECT_EQ(r.pGetTruss(), &b) << c.nFormat;
        EXPECT_EQ(r.m_nOutline, c.nOutline) << c.nFormat;
        EXPECT_EQ(r.m_nPly, c.nPly) << c.nFormat;
    }

    CRIDTruss none;
    std::vector<BYTE> aBytes = aStore([&](CArchive& ar) { none.Serialize(ar); });
    EXPECT_EQ(nWordAt(aBytes, 4), 0xFFFF);
    CRIDTruss r;
    vLoad(aBytes, [&](CArchive& ar) { r.Serialize(ar); });
    EXPECT_EQ(r.pGetTruss(), nullptr);
    aBytes[4] = 2;
    aBytes[5] = 0;
    EXPECT_AFX_THROW(vLoad(aBytes, [&](CArchive& ar) { r.Serialize(ar); }), CInvalidArgException);
}

TEST_F(TrussArSerializeTest, JoistPointsAreStoredFromTheirFormatOnly)
{
    CRJoistSOP sop;
    sop.vSet(CGPoint(100.0, 250.0), 45.0);
    m_doc.m_nFormatVersion = 520;
    EXPECT_TRUE(aStore([&](CArchive& ar) { sop.Serialize(ar); }).empty());
    m_doc.m_nFormatVersion = 521;
    const std::vector<BYTE> aBytes = aStore([&](CArchive& ar) { sop.Serialize(ar); });
    CRJoistSOP r;
    vLoad(aBytes, [&](CArchive& ar) { r.Serialize(ar); });
    EXPECT_DOUBLE_EQ(r.m_Pnt.x, 100.0);
    EXPECT_DOUBLE_EQ(r.m_Pnt.y, 250.0);
    EXPECT_DOUBLE_EQ(r.m_dValue, 45.0);
}

} // namespace

namespace
{
TEST_F(TrussArSerializeTest, TheDocumentsListResolvesLinksAndTakesTheMarkValuesOnLoad)
{
    struct Case
    {
        const char* pszName;
        BYTE bViewerFile;
    };
    // Every project the program opens comes from a viewer package: its
    // trusses must take their mark records as a project's do.
    const Case aCases[] = {{"a project", 0}, {"a viewer package", 1}};
    CRTruss& a = Add("A", 1, 5);
    CRTruss& b = Add("B");
    a.m_nUniqueId = 1;
    b.m_nUniqueId = 2;
    b.vSetEndObject(0, &a);
    b.nSetEndCode(0, 2);
    b.m_dLoadCC = 600.0;
    b.m_dWidth = 45.0;
    m_doc.pGetCommon()->vSetInt(254, 1);
    const std::vector<BYTE> aBytes = aStoreList();

    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CKapDoc other;
        other.m_nFormatVersion = nCurrent;
        other.bViewerFile = c.bViewerFile;
        vLoadListInto(other, aBytes);
        CRTrussAr& list = *other.pGetTrussAr();
        ASSERT_EQ(list.GetSize(), 2);
        EXPECT_EQ(list.pGetTruss(1)->m_pEndObject[0], list.pGetTruss(0)) << "the end link comes back as a pointer";
        EXPECT_EQ(list.pGetTruss(1)->m_dLoadCC, 600.0) << "from the mark's record";
        EXPECT_EQ(list.pGetTruss(1)->m_dWidth, 45.0) << "from the mark's record";
        EXPECT_EQ(list.pGetTruss(0)->m_nQuantity, 5) << "from the quantity record";
        // A truss read back keeps its stored number and draws none from the
        // project's counter, so opening a project never moves the counter.
        EXPECT_EQ(list.pGetTruss(0)->m_nUniqueId, 1);
        EXPECT_EQ(list.pGetTruss(1)->m_nUniqueId, 2);
        EXPECT_EQ(other.pGetProjectData()->m_nNextTrussId, 1);
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            delete list.pGetTruss(i);
        list.RemoveAll();
        vSetForcedDoc(&m_doc);
    }
}
} // namespace

namespace
{
// A stored list whose numbers repeat: the first truss of a number keeps it,
// each later one takes the next free number, and a number handed out during
// the load counts as taken for the trusses after it, as a scan of the list
// at each truss finds.
TEST_F(TrussArSerializeTest, RepeatedNumbersAreRenumberedInListOrderOnLoad)
{
    struct Case
    {
        const char* pszName;
        std::vector<int> aStored;
        int nNext;
        std::vector<int> aLoaded;
    };
    const Case aCases[] = {
        {"unique numbers stay", {3, 1, 2}, 10, {3, 1, 2}},
        {"later repeats are renumbered", {7, 7, 3, 7, 3}, 20, {7, 20, 3, 21, 22}},
        // The second 5 becomes 10; the stored 10 after it is then a repeat.
        {"a handed-out number is taken", {5, 5, 10}, 10, {5, 10, 11}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.pGetTrussAr()->RemoveAll();
        m_trusses.clear();
        for (size_t i = 0; i < c.aStored.size(); ++i)
            Add("A").m_nUniqueId = c.aStored[i];
        const std::vector<BYTE> aBytes = aStoreList();
        CKapDoc other;
        other.m_nFormatVersion = nCurrent;
        other.pGetProjectData()->m_nNextTrussId = c.nNext;
        vLoadListInto(other, aBytes);
        CRTrussAr& list = *other.pGetTrussAr();
        std::vector<int> aLoaded;
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            aLoaded.push_back(list.pGetTruss(i)->m_nUniqueId);
        EXPECT_EQ(aLoaded, c.aLoaded);
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            delete list.pGetTruss(i);
        list.RemoveAll();
        vSetForcedDoc(&m_doc);
    }
}
} // namespace

namespace
{
class DesignDeletedMarkTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        std::filesystem::create_directories(DrivePath("d/jobs/del"));
        m_doc.SetPathName("D:\\jobs\\del\\del.kqp", FALSE);
        m_doc.m_nFormatVersion = nCurrent;
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        for (INT_PTR i = 0; i < m_doc.pGetTrussAr()->GetSize(); ++i)
            delete m_doc.pGetTrussAr()->pGetTruss(i);
        m_doc.pGetTrussAr()->RemoveAll();
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    CKapDoc m_doc;
};
} // namespace

// Reading the truss list clears the project's design-deleted mark once a
// design of its trusses is marked for design again without the 2019 hoist
// design; otherwise the mark stays.
TEST_F(DesignDeletedMarkTest, ReadingTheListClearsTheMarkOnlyForADesignToBeDoneAgain)
{
    struct Case
    {
        const char* pszName;
        const char* pszState;
        const char* pszHoist2019;
        const char* pszMarkAfter;
    };
    const Case aCases[] = {
        {"to be designed again", "1", "0", "0"},
        {"designed", "2", "0", "1"},
        {"with the 2019 hoist design", "1", "1", "1"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        WriteHostFile(DrivePath("d/jobs/del/T1.zqi"), std::string("[DIM]\r\nState=") + c.pszState +
                                                          "\r\n[Hoist]\r\nHoist2019Design=" + c.pszHoist2019 + "\r\n");
        WriteHostFile(DrivePath("d/jobs/del/general.zqi"), "[Version]\r\nDesignWasDeleted=1\r\n");
        CRTruss truss;
        truss.m_strMark = truss.m_strDesignName = "T1";
        m_doc.pGetTrussAr()->Add(&truss);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar.m_pDocument = &m_doc;
            m_doc.pGetTrussAr()->Serialize(ar);
            ar.Close();
        }
        m_doc.pGetTrussAr()->RemoveAll();
        m_doc.vSetTrussListFlag(true);
        file.SeekToBegin();
        {
            CArchive ar(&file, CArchive::load);
            ar.m_pDocument = &m_doc;
            m_doc.pGetTrussAr()->Serialize(ar);
        }
        ASSERT_EQ(m_doc.pGetTrussAr()->GetSize(), 1);
        EXPECT_EQ(strGetProfileString("Version", "DesignWasDeleted", "", "D:\\jobs\\del\\general.zqi"),
                  CString(c.pszMarkAfter));
        EXPECT_EQ(m_doc.bGetTrussListFlag(), c.pszMarkAfter[0] == '1');
        for (INT_PTR i = 0; i < m_doc.pGetTrussAr()->GetSize(); ++i)
            delete m_doc.pGetTrussAr()->pGetTruss(i);
        m_doc.pGetTrussAr()->RemoveAll();
    }
}

namespace
{
// A truss as lists older than the mark records stored it: the mark's values
// in its own record and its end links as places in the list. This program
// writes no such file any more.
class COldListTruss : public CRTruss
{
public:
    CRuntimeClass* GetRuntimeClass() const override { return RUNTIME_CLASS(CRTruss); }
    void Serialize(CArchive& ar) override
    {
        ar << short(m_nRefLine) << m_dWidth << short(m_nPlies) << m_Type.m_nFamily << m_Type.m_nVariant << m_strMark
           << m_nMarkAlign << m_nMarkSide << m_dMarkHeight;
        for (int i = 0; i < 2; ++i)
        {
            m_Pnt[i].Serialize(ar);
            ar << BYTE(m_nEndState[i]) << m_nEndCode[i] << m_nEndIndex[i];
        }
        for (const CString& str : m_strJobText)
            ar << str;
        for (int i = 0; i < 2; ++i)
            ar << m_dEndHeight[i] << BYTE(m_bEndFollowsLine[i]);
        ar << BYTE(m_nSetting14) << m_dLoadCC;
        m_DeadLoad.Serialize(ar);
        m_LiveLoad.Serialize(ar);
        m_Bracing.Serialize(ar);
        m_Dimensions.Serialize(ar);
        ar << BYTE(m_bTypeNoActive) << m_dSideOffset;
    }
};

// Such a list must still turn each stored place into the link and its back
// link when it is read.
TEST_F(TrussArSerializeTest, AnOldListResolvesItsEndLinksOnLoad)
{
    COldListTruss a, b;
    a.m_strMark = "A";
    b.m_strMark = "B";
    b.m_Pnt[0] = CGPoint(2000.0, 0.0);
    b.m_Pnt[1] = CGPoint(2000.0, 3000.0);
    b.m_nEndCode[0] = 2;
    b.m_nEndIndex[0] = 0;
    b.m_nEndIndex[1] = -1;
    a.m_nEndIndex[0] = a.m_nEndIndex[1] = -1;
    m_doc.m_nFormatVersion = 128;
    CRObAr plain;
    plain.Add(&a);
    plain.Add(&b);
    const std::vector<BYTE> aBytes = aStore([&](CArchive& ar) { plain.Serialize(ar); });
    plain.RemoveAll();

    CKapDoc other;
    other.m_nFormatVersion = 128;
    vLoadListInto(other, aBytes);
    CRTrussAr& list = *other.pGetTrussAr();
    ASSERT_EQ(list.GetSize(), 2);
    CRTruss* pA = list.pGetTruss(0);
    CRTruss* pB = list.pGetTruss(1);
    EXPECT_EQ(pB->m_strMark, CString("B"));
    EXPECT_EQ(pB->m_pEndObject[0], pA) << "the stored place comes back as the link";
    EXPECT_GE(iFindInArray(pA->m_aLinkedTrusses, pB), 0) << "the carrier knows the truss resting on it";
    EXPECT_EQ(pB->m_pEndObject[1], nullptr);
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        delete list.pGetTruss(i);
    list.RemoveAll();
    vSetForcedDoc(&m_doc);
}
} // namespace

namespace
{
// A hand-made load transfer names its carrier by reference: stored with the
// list and read back it names the same truss again, at the same support and
// point; a record naming anything but a truss is refused.
TEST_F(TrussArSerializeTest, AHandMadeTransferNamesItsCarrierAgainAfterLoading)
{
    CRTruss& carrier = Add("A");
    CRTruss& source = Add("B");
    CRTransferData entry;
    entry.m_nIndex = 2;
    entry.m_Pnt = CGPoint(1234.5, 678.25, 2400.0);
    entry.m_pObject = &carrier;
    source.pGetAuxData()->m_aManual.Add(entry);
    const std::vector<BYTE> aBytes = aStoreList();

    CKapDoc other;
    other.m_nFormatVersion = nCurrent;
    vLoadListInto(other, aBytes);
    CRTrussAr& list = *other.pGetTrussAr();
    ASSERT_EQ(list.GetSize(), 2);
    const CRTransferDataAr& aManual = list.pGetTruss(1)->pGetAuxData()->m_aManual;
    ASSERT_EQ(aManual.GetSize(), 1);
    EXPECT_EQ(aManual[0].m_pObject, list.pGetTruss(0)) << "the carrier as read, not a copy of its own";
    EXPECT_EQ(aManual[0].m_nIndex, 2);
    EXPECT_DOUBLE_EQ(aManual[0].m_Pnt.x, 1234.5);
    EXPECT_DOUBLE_EQ(aManual[0].m_Pnt.y, 678.25);
    EXPECT_DOUBLE_EQ(aManual[0].m_Pnt.z, 2400.0);
    EXPECT_TRUE(list.pGetTruss(0)->pGetAuxData()->m_aManual.GetSize() == 0);
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        delete list.pGetTruss(i);
    list.RemoveAll();
    vSetForcedDoc(&m_doc);

    // The same record naming a piece of loose data that is no truss.
    CRTransferData stranger;
    const std::vector<BYTE> aStranger = aStore([&](CArchive& ar) {
        CRTransferData named;
        ar << int32_t(1);
        ar << static_cast<const CObject*>(&named);
        CGPoint().Serialize(ar);
    });
    EXPECT_AFX_THROW(vLoad(aStranger, [&](CArchive& ar) { stranger.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(stranger.m_pObject, nullptr);
}
} // namespace

namespace
{
// The timber sizes each truss stores, which is what a save keeps of them.
std::vector<BYTE> aSizesOf(CKapDoc& doc, CRDimensions& dims)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        dims.Serialize(ar);
    }
    std::vector<BYTE> aBytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(aBytes.data(), (UINT)aBytes.size());
    return aBytes;
}

// Read trusses take their timber sizes from the project as they are made
// and from their mark's record after: whichever record a truss, the project
// or a mark's record is changed afterwards, every other keeps what it was
// given, and a truss of a mark without a record keeps the project's.
TEST_F(TrussArSerializeTest, ATrussOrProjectChangedAfterTheReadLeavesTheOthersTimberSizesAsRead)
{
    // Mark A sizes its own, B takes the project's, C is the project's with
    // one grade and an extra text (which a copy leaves out).
    CRTruss& a1 = Add("A");
    a1.m_Dimensions.vSetDim(2, 170);
    a1.m_Dimensions.vSetGrade(2, "C24");
    Add("A").m_Dimensions = a1.m_Dimensions;
    Add("B");
    Add("B");
    CRTruss& c1 = Add("C");
    c1.m_Dimensions.vSetGrade(5, "T2");
    c1.m_Dimensions.vAddEntry(48, 49, 47, "", -1, 0, "x");
    Add("C").m_Dimensions = c1.m_Dimensions;
    Add("");
    const std::vector<BYTE> aBytes = aStoreList();

    struct Change
    {
        const char* pszName;
        int nTruss; // -1 for the project's record
        int nId;
    };
    const Change aChanges[] = {{"the first of a mark with its own sizes", 0, 2},
                               {"the last of a mark with its own sizes", 1, 2},
                               {"a truss of a mark with the project's sizes", 2, 2},
                               {"a truss of a mark with an extra text", 5, 5},
                               {"a truss without a mark", 6, 0},
                               {"the project's record", -1, 2},
                               {"the project's record in an entry no truss changed", -1, 40}};
    for (const Change& change : aChanges)
    {
        SCOPED_TRACE(change.pszName);
        CKapDoc other;
        other.m_nFormatVersion = nCurrent;
        vLoadListInto(other, aBytes);
        CRTrussAr& list = *other.pGetTrussAr();
        ASSERT_EQ(list.GetSize(), 7);
        std::vector<std::vector<BYTE>> aWas;
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            aWas.push_back(aSizesOf(other, list.pGetTruss(i)->m_Dimensions));
        std::vector<BYTE> aProjectWas = aSizesOf(other, *other.pGetDimensions());
        EXPECT_EQ(list.pGetTruss(1)->m_Dimensions.GetGrade(2), CString("C24"));
        EXPECT_EQ(list.pGetTruss(4)->m_Dimensions.GetExtraText(48), CString(""));

        CRDimensions& changed =
            change.nTruss < 0 ? *other.pGetDimensions() : list.pGetTruss(change.nTruss)->m_Dimensions;
        changed.vSetDim(change.nId, changed.nGetDim(change.nId) + 1);
        changed.vSetGrade(change.nId, "new");
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            if (i != change.nTruss)
                EXPECT_EQ(aSizesOf(other, list.pGetTruss(i)->m_Dimensions), aWas[size_t(i)]) << "truss " << i;
        if (change.nTruss >= 0)
            EXPECT_EQ(aSizesOf(other, *other.pGetDimensions()), aProjectWas);
        EXPECT_EQ(changed.GetGrade(change.nId), CString("new"));
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            delete list.pGetTruss(i);
        list.RemoveAll();
        vSetForcedDoc(&m_doc);
    }
}
} // namespace
