#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "loads/RTimeCase.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinSync.h"
#include "project/AppFlags.h"
#include "truss/Truss.h"

TEST(TrussMarks, MarksNamesAndLookups)
{
    CKapDoc doc;
    CRTruss a, b, c;
    a.m_strMark = "T1";
    a.m_strDesignName = "Z1";
    b.m_strMark = "t1";
    b.m_strDesignName = "Z1";
    b.m_nProductionSet = 2;
    c.m_strMark = "T2";
    c.m_strDesignName = "z1";
    CObArray aTrusses;
    aTrusses.Add(&a);
    aTrusses.Add(nullptr);
    aTrusses.Add(&b);
    aTrusses.Add(&c);

    CStringArray aMarks;
    vGetTrussMarks(aTrusses, aMarks);
    ASSERT_EQ(aMarks.GetSize(), 2);
    EXPECT_EQ(aMarks[0], CString("T1"));
    EXPECT_EQ(aMarks[1], CString("T2"));

    CStringArray aNames;
    vGetZqpNames(aTrusses, &aNames);
    EXPECT_EQ(aNames.GetSize(), 2);
    vGetZqpNames(aTrusses, nullptr);

    CObArray aOfMark;
    vGetTrussesByMark(aTrusses, "T1", aOfMark);
    ASSERT_EQ(aOfMark.GetSize(), 2);
    EXPECT_EQ(aOfMark[1], &b);

    EXPECT_EQ(pFindTrussByName("T1", aTrusses, 0, false), &a);
    EXPECT_EQ(pFindTrussByName("T1", aTrusses, 2, false), &b);
    EXPECT_EQ(pFindTrussByName("Z1", aTrusses, 0, true), &a);
    EXPECT_EQ(pFindTrussByName("T3", aTrusses, 0, false), nullptr);

    doc.pGetBasicTrussAr()->Add(&c);
    doc.pGetTrussAr()->Add(&b);
    EXPECT_EQ(pFindTrussByZqpPath("Z1", &doc), &b);
    EXPECT_EQ(pFindTrussByZqpPath("Z1", nullptr), nullptr);
    EXPECT_EQ(doc.pGetAllTrussAr()->GetSize(), 2);
    EXPECT_EQ(doc.pGetAllTrussAr()->GetSize(), 2);
    doc.pGetBasicTrussAr()->RemoveAll();
    doc.pGetTrussAr()->RemoveAll();
}

TEST(TrussMarks, DesignNamesAreListedOnceInEachSpellingInTheOrderTheyFirstCome)
{
    struct SCase
    {
        std::vector<const char*> aListed;
        std::vector<const char*> aNames; // a null one is no truss
        std::vector<const char*> aExpected;
    } aCases[] = {
        {{}, {"Z1", "z1", "Z1", nullptr, "Z10", "z1"}, {"Z1", "z1", "Z10"}},
        {{"Z2"}, {"Z1", "Z2", "Z1"}, {"Z2", "Z1"}},
        {{"A", "A"}, {"A", "B"}, {"A", "A", "B"}},
        {{}, {"", "", "C"}, {"", "C"}},
        {{}, {}, {}},
    };
    for (const SCase& c : aCases)
    {
        std::vector<CRTruss> aOwners(c.aNames.size());
        CObArray aTrusses;
        for (size_t i = 0; i < c.aNames.size(); ++i)
        {
            if (c.aNames[i] == nullptr)
            {
                aTrusses.Add(nullptr);
                continue;
            }
            aOwners[i].m_strDesignName = c.aNames[i];
            aTrusses.Add(&aOwners[i]);
        }
        CStringArray aNames;
        for (const char* psz : c.aListed)
            aNames.Add(psz);
        vGetZqpNames(aTrusses, &aNames);
        std::vector<std::string> aGot;
        for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
            aGot.emplace_back((LPCTSTR)aNames[i]);
        EXPECT_EQ(aGot, std::vector<std::string>(c.aExpected.begin(), c.aExpected.end()))
            << c.aNames.size() << " trusses after " << c.aListed.size() << " listed";
    }
}

TEST(TrussMarks, MarksAreOneWhereCompareNoCaseSaysSo)
{
    // Marks are told apart by the code page's case rule, letters beyond
    // ASCII included; marks already listed are not listed again.
    struct SCase
    {
        const char* pszWhat;
        std::vector<const char*> aMarks;
        std::vector<const char*> aListed;
        std::vector<const char*> aExpected;
        std::vector<int> aFirsts; // index of each mark's first truss
    } const cases[] = {
        { "case differs", { "T1", "t1", "T2", "T1" }, {}, { "T1", "T2" }, { 0, 2 } },
        { "letters of the code page", { "\xC4" "1", "\xE4" "1", "\xC5" "1" }, {}, { "\xC4" "1", "\xC5" "1" }, { 0, 2 } },
        { "blanks are part of the mark", { "T1", "T1 ", " T1" }, {}, { "T1", "T1 ", " T1" }, { 0, 1, 2 } },
        { "listed before", { "A", "b", "B", "c" }, { "a", "C" }, { "a", "C", "b" }, { 0, 1, 3 } },
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        std::vector<CRTruss> aTrusses(c.aMarks.size());
        CObArray aAll;
        for (size_t i = 0; i < c.aMarks.size(); ++i)
        {
            aTrusses[i].m_strMark = c.aMarks[i];
            aAll.Add(&aTrusses[i]);
        }
        CStringArray aMarks;
        for (const char* psz : c.aListed)
            aMarks.Add(psz);
        vGetTrussMarks(aAll, aMarks);
        ASSERT_EQ(size_t(aMarks.GetSize()), c.aExpected.size());
        for (size_t i = 0; i < c.aExpected.size(); ++i)
            EXPECT_EQ(aMarks[INT_PTR(i)], CString(c.aExpected[i]));
        CObArray aFirsts;
        vGetFirstTrussPerMark(aAll, aFirsts);
        if (c.aListed.empty())
        {
            ASSERT_EQ(size_t(aFirsts.GetSize()), c.aFirsts.size());
            for (size_t i = 0; i < c.aFirsts.size(); ++i)
            {
                EXPECT_EQ(aFirsts[INT_PTR(i)], &aTrusses[size_t(c.aFirsts[i])]);
                EXPECT_EQ(pFindTrussByName(aMarks[INT_PTR(i)], aAll, 0, false), aFirsts[INT_PTR(i)]);
            }
        }
    }
}

// The key that sets of marks and file names are kept under is the rule
// itself: two names share a key exactly where CompareNoCase calls them
// equal, for every pair of letters of the code page.
TEST(TrussMarks, NamesShareAKeyExactlyWhereCompareNoCaseCallsThemEqual)
{
    std::string strFirstDiffering;
    int nDiffering = 0;
    for (int a = 1; a < 256; ++a)
        for (int b = 1; b < 256; ++b)
        {
            const char szA[] = {'T', char(a), '\0'}, szB[] = {'t', char(b), '\0'};
            const CString strA(szA), strB(szB);
            if ((kvmarks::strMarkKey(strA) == kvmarks::strMarkKey(strB)) == (strA.CompareNoCase(strB) == 0))
                continue;
            if (nDiffering++ == 0)
                strFirstDiffering = std::to_string(a) + " and " + std::to_string(b);
        }
    EXPECT_EQ(nDiffering, 0) << "first: letters " << strFirstDiffering;
}

TEST(TrussMarks, IndexesByDesignNameAnswerAsTheScansDo)
{
    // A pass over every design name of a house asks the index instead of
    // scanning: for every name asked, it must give the trusses, in their
    // order, and the first truss that the scans give.
    const CString strWithZero("T1\0x", 4);
    const std::vector<CString> aNames = { "T1", "t1", "T2", "\xC4" "1", "\xE4" "1", "T1 ", strWithZero, "", "T2" };
    const std::vector<CString> aAsked = { "T1", "t1", "T2", "\xE4" "1", "\xC4" "1", "T1 ", " T1", strWithZero, "",
                                          "T3" };
    CKapDoc doc;
    std::vector<CRTruss> aTrusses(aNames.size());
    CObArray aAll;
    for (size_t i = 0; i < aNames.size(); ++i)
    {
        aTrusses[i].m_strDesignName = aNames[i];
        aAll.Add(&aTrusses[i]);
        // Both arrays of the document, as a house keeps its trusses.
        (i % 2 == 0 ? doc.pGetBasicTrussAr() : doc.pGetTrussAr())->Add(&aTrusses[i]);
    }
    aAll.Add(nullptr);
    const CRTrussesByZqpName byName(aAll);
    const CRFirstTrussPerZqpBase firsts(&doc);
    for (const CString& strAsked : aAsked)
    {
        SCOPED_TRACE(std::string(strAsked.GetString()));
        CObArray aScanned, aIndexed;
        vGetTrussesByZqpName(aAll, strAsked, aScanned);
        byName.vGet(strAsked, aIndexed);
        ASSERT_EQ(aIndexed.GetSize(), aScanned.GetSize());
        for (INT_PTR i = 0; i < aScanned.GetSize(); ++i)
            EXPECT_EQ(aIndexed[i], aScanned[i]);
        EXPECT_EQ(firsts.pFind(strAsked), pFindTrussByZqpPath(strAsked, &doc));
    }
    doc.pGetBasicTrussAr()->RemoveAll();
    doc.pGetTrussAr()->RemoveAll();
}

TEST(TrussMarks, AHousesLookupsInABurstAnswerAsTheScansDo)
{
    // A house large enough for the lookups to index it; marks differ in case.
    std::vector<CRTruss> aTrusses(120);
    CObArray aHouse;
    for (size_t i = 0; i < aTrusses.size(); ++i)
    {
        CRTruss& t = aTrusses[i];
        t.m_strMark.Format(i % 3 == 0 ? "t%d" : "T%d", int(i % 15));
        t.m_strDesignName.Format("Z%d", int(i % 7));
        t.m_nProductionSet = short(i % 4);
        aHouse.Add(&t);
        if (i == 40)
            aHouse.Add(nullptr);
    }
    struct SAnswers
    {
        std::vector<std::vector<CObject*>> aLists;
        std::vector<CRTruss*> aFound;
    };
    const auto answers = [&] {
        SAnswers result;
        for (const char* pszKey : { "T1", "t1", "T14", "Z3", "z6", "T99" })
        {
            CObArray aByMark, aByName;
            vGetTrussesByMark(aHouse, pszKey, aByMark);
            vGetTrussesByZqpName(aHouse, pszKey, aByName);
            for (const CObArray* p : { &aByMark, &aByName })
                result.aLists.emplace_back(p->GetData(), p->GetData() + p->GetSize());
            for (short nSet : { 0, 2, 3 })
                for (bool bByName : { false, true })
                    result.aFound.push_back(pFindTrussByName(pszKey, aHouse, nSet, bByName));
        }
        return result;
    };
    const auto expectSame = [](const SAnswers& a, const SAnswers& b) {
        EXPECT_EQ(a.aLists, b.aLists);
        EXPECT_EQ(a.aFound, b.aFound);
    };
    SAnswers scanned = answers();
    {
        CRDesignWriteBurst burst;
        // The second ask of an array in a row is the first the index serves.
        expectSame(answers(), scanned);
        expectSame(answers(), scanned);
        // Trusses added to and taken from the array are seen at once.
        CRTruss added;
        added.m_strMark = "T1";
        added.m_strDesignName = "Z3";
        aHouse.InsertAt(5, &added);
        aHouse.RemoveAt(30);
        {
            CRDesignWriteBurst inner;
            CObArray aOfMark;
            vGetTrussesByMark(aHouse, "t1", aOfMark);
            // Array order: the truss of that mark at index 1, then the one added at 5.
            ASSERT_GT(aOfMark.GetSize(), 1);
            EXPECT_EQ(aOfMark[1], &added);
        }
        aHouse.RemoveAt(5);
        aHouse.InsertAt(29, &aTrusses[29]);
        expectSame(answers(), scanned);
    }
    // A truss renamed between bursts is found under its new name: its mark,
    // then its design name.
    {
        aTrusses[1].m_strMark = "T14";
        scanned = answers();
        CRDesignWriteBurst renamed;
        expectSame(answers(), scanned);
        expectSame(answers(), scanned);
    }
    aTrusses[1].m_strDesignName = "z6";
    scanned = answers();
    CRDesignWriteBurst burst;
    expectSame(answers(), scanned);
    expectSame(answers(), scanned);
    EXPECT_EQ(pFindTrussByName("t14", aHouse, 0, false), &aTrusses[1]);
}

// Whether an array still holds the objects kept of it, or of another array,
// answers as a compare of every element does, on the thread that asks
// versions and on another: after changes that keep the size, writes through
// a writable hand-out that put back what was there, and arrays that hold
// the same objects without being the one kept.
TEST(TrussMarks, KeptObjectsAreHeldExactlyWhereTheArrayHoldsThem)
{
    CWinThread* pThread = AfxGetThread();
    ASSERT_NE(pThread, nullptr);
    const DWORD nOldThread = pThread->m_nThreadID;
    pThread->m_nThreadID = GetCurrentThreadId();
    CRTruss aPool[5];
    CObArray aArrays[2];
    CRKeptObjects kept;
    std::vector<CObject*> aKept;
    std::mt19937 random(68);
    auto nRandom = [&](INT_PTR n) { return INT_PTR(std::uniform_int_distribution<long long>(0, n - 1)(random)); };
    for (int nStep = 0; nStep < 600; ++nStep)
    {
        CObArray& a = aArrays[nRandom(2)];
        const INT_PTR n = a.GetSize();
        switch (nRandom(7))
        {
        case 0: a.Add(&aPool[nRandom(5)]); break;
        case 1: if (n > 0) a.RemoveAt(nRandom(n)); break;
        case 2: if (n > 0) a.SetAt(nRandom(n), &aPool[nRandom(5)]); break;
        case 3: if (n > 0) { const INT_PTR i = nRandom(n); a.ElementAt(i) = std::as_const(a).GetAt(i); } break;
        case 4: if (n > 1) std::swap(a.GetData()[0], a.GetData()[n - 1]); break;
        case 5: aArrays[1 - (&a - aArrays)].Copy(a); break;
        default:
            kept.vKeep(a);
            aKept.assign(std::as_const(a).GetData(), std::as_const(a).GetData() + n);
        }
        for (const CObArray& b : aArrays)
        {
            const std::vector<CObject*> aHeld(b.GetData(), b.GetData() + b.GetSize());
            const bool bOtherThread = nRandom(4) == 0;
            bool bHeld = false;
            if (bOtherThread)
                std::thread([&] { bHeld = kept.bHeldBy(b); }).join();
            else
                bHeld = kept.bHeldBy(b);
            EXPECT_EQ(bHeld, aHeld == aKept) << "step " << nStep << (bOtherThread ? " on another thread" : "");
        }
    }
    pThread->m_nThreadID = nOldThread;
}

TEST(TrussMarks, ObjectPlacesGiveEachObjectsPlacesInArrayOrderAndNoneOfAnAbsentOne)
{
    CRTruss a, b, c, absent;
    // A truss may stand twice in an array: a storey's list holds a shared one
    // at each of its places.
    const std::vector<const CObject*> aArray = {&b, &a, &c, &b, nullptr, &a, &b};
    CRObjectPlaces places;
    for (size_t i = 0; i < aArray.size(); ++i)
        places.vAdd(aArray[i], i);
    places.vSort();
    const struct
    {
        const char* pszName;
        const CObject* pObject;
        std::vector<size_t> aPlaces;
    } aCases[] = {
        {"three places", &b, {0, 3, 6}},
        {"two places", &a, {1, 5}},
        {"one place", &c, {2}},
        {"the empty place", nullptr, {4}},
        {"absent", &absent, {}},
    };
    for (const auto& k : aCases)
    {
        std::vector<size_t> aFound = {99};
        places.vAppendPlaces(k.pObject, aFound);
        std::vector<size_t> aExpected = {99};
        aExpected.insert(aExpected.end(), k.aPlaces.begin(), k.aPlaces.end());
        EXPECT_EQ(aFound, aExpected) << k.pszName;
    }
}

TEST(TrussMarks, UnderTheHoistDesignADesignWithLiftCasesIsListedByItsVariantsOnce)
{
    // The hoist design lists a design name with lift time cases by its
    // variants instead of itself; a second truss of that name, after others,
    // adds nothing, and another design with cases adds its own variants.
    CKapDoc doc;
    const CForcedDocScope forced(&doc);
    CRAppFlags::pInstance()->vSet(22, true);
    doc.vSetTrussListFlag(true);
    const std::vector<const char*> aNames = {"Z1", "Y1", "Q10", "Y1", "Z1"};
    std::vector<CRTruss> aOwners(aNames.size());
    CObArray aTrusses;
    for (size_t i = 0; i < aNames.size(); ++i)
    {
        aOwners[i].m_strDesignName = aNames[i];
        aTrusses.Add(&aOwners[i]);
        doc.pGetTrussAr()->Add(&aOwners[i]);
    }
    // Z1 in one case, Q10 in two that differ (one roving).
    for (const size_t iLoaded : {size_t(0), size_t(2), size_t(2)})
    {
        auto* pCase = new CRTimeCase;
        pCase->m_aLoaded.Add(&aOwners[iLoaded]);
        pCase->m_bRoving = BYTE(doc.pGetTimeCaseAr()->GetSize() == 2);
        doc.pGetTimeCaseAr()->Add(pCase);
    }
    const struct
    {
        bool bHoist;
        std::vector<std::string> aExpected;
    } aCases[] = {
        {true, {"Z1_0", "Z1_1", "Y1", "Q10_0", "Q10_1", "Q10_2"}},
        {false, {"Z1", "Y1", "Q10"}},
    };
    for (const auto& c : aCases)
    {
        CStringArray aGot;
        bool bSeveral = !c.bHoist;
        vGetZqpNames(aTrusses, &aGot, c.bHoist, &bSeveral);
        std::vector<std::string> aListed;
        for (INT_PTR i = 0; i < aGot.GetSize(); ++i)
            aListed.emplace_back((LPCTSTR)aGot[i]);
        EXPECT_EQ(aListed, c.aExpected) << c.bHoist;
        EXPECT_EQ(bSeveral, c.bHoist);
    }
    CRAppFlags::pInstance()->vSet(22, false);
    doc.pGetTrussAr()->RemoveAll();
}
