// Lookups of the design-program link and the state of the design program:
// its version, saved metalwork and joist web types.
#include <gtest/gtest.h>

#include "designlink/DesignProgramState.h"
#include "designlink/RZqpOrder.h"
#include "designlink/LMWebTypeSize.h"
#include "designlink/TrussLookups.h"
#include "designlink/TrussMarks.h"
#include "loads/RTimeCase.h"
#include "project/AppFlags.h"
#include "project/RCommon.h"
#include "trussdata/tests/DesignFileTestSupport.h"

#include <memory>
#include <vector>

// Each test builds its project from pAdd and from design files written through the base fixture.
// m_owned holds the trusses, while the document's array has plain pointers to them, so a truss
// taken out of the array during a test stays valid until the fixture goes.
class DesignProgramStateTest : public DesignFileTest
{
protected:
    void SetUp() override
    {
        DesignFileTest::SetUp();
        // The INI entry leads to the STELMARK.INI that the version test writes as
        // c/zol/STELMARK.INI. The two paths must stay in step, or the cases there would not be
        // read.
        WriteHostFile(DrivePath("c/settings/KapViewer.ini"), "[STELMARK]\r\nINI=C:\\zol\\STELMARK.INI\r\n");
    }
    // Mark and design name start out the same; a test that needs them to differ changes one
    // afterwards. Trusses enter the array in call order, and several tests rely on the resulting
    // indexes.
    CRTruss* pAdd(const char* pszMark, short nSet = 1)
    {
        m_owned.push_back(std::make_unique<CRTruss>());
        CRTruss* p = m_owned.back().get();
        p->m_strMark = p->m_strDesignName = pszMark;
        p->m_nProductionSet = nSet;
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    void TearDown() override
    {
        // The array has to let go of its pointers before m_owned deletes the trusses, because the
        // inherited document outlives this class's members.
        m_doc.pGetTrussAr()->RemoveAll();
        DesignFileTest::TearDown();
    }
    std::vector<std::unique_ptr<CRTruss>> m_owned;
};

TEST_F(DesignProgramStateTest, MultiThreadDesignFromTheInstalledVersion)
{
    // Without a MultiThreadVersion entry the version decides: 24.148 is the lowest that passes
    // here and 24.147 fails. The part before the point weighs first, so 30.0 passes although 0 is
    // below 148. An entry of 0 turns the answer off even for 25.100. A version with nothing before
    // the point, or an empty one, counts as too old.
    const struct
    {
        const char* pszIni;
        bool bExpected;
    } cases[] = {{"[Version]\r\nCurrentName=24.148\r\n", true},
                 {"[Version]\r\nCurrentName=24.148.2\r\n[Design]\r\nMultiThreadVersion=2\r\n", true},
                 {"[Version]\r\nCurrentName=24.148\r\n[Design]\r\nMultiThreadVersion=0\r\n", false},
                 {"[Version]\r\nCurrentName=24.147\r\n", false},
                 {"[Version]\r\nCurrentName=23.900\r\n", false},
                 {"[Version]\r\nCurrentName=25.100\r\n", true},
                 {"[Version]\r\nCurrentName=30.0\r\n", true},
                 {"[Version]\r\nCurrentName=25.100\r\n[Design]\r\nMultiThreadVersion=0\r\n", false},
                 {"[Version]\r\nCurrentName=.5\r\n", false},
                 {"[Version]\r\nCurrentName=\r\n", false}};
    for (const auto& c : cases)
    {
        // The same file is rewritten for each case, so the answer must follow the file's present
        // content; one kept from the first case would fail at the third.
        WriteHostFile(DrivePath("c/zol/STELMARK.INI"), c.pszIni);
        EXPECT_EQ(bZolMultiThreadDesign(), c.bExpected) << c.pszIni;
    }
}

TEST_F(DesignProgramStateTest, SavedMetalworkIsClearedOnce)
{
    WriteDesignFile("[Metalwork]\r\nMtlw_saved_no=3\r\nMtlw_saved_1=a\r\nMtlw_saved_2=b\r\nMtlw_saved_3=c\r\nKeep=1\r\n");
    pAdd("T1");
    // The result is 1 for the one truss with a design file, not 3 for its saved entries. The count
    // entry goes along with the entries, and other keys of the section stay.
    EXPECT_EQ(nClearSavedMetalwork(&m_doc), 1);
    EXPECT_EQ(Key("Metalwork", "Mtlw_saved_2"), CString("<none>"));
    EXPECT_EQ(Key("Metalwork", "Mtlw_saved_no"), CString("<none>"));
    EXPECT_EQ(Key("Metalwork", "Keep"), CString("1"));
    // Nothing is left to clear after the first call, so the second reports false, as does a file
    // that does not exist.
    EXPECT_FALSE(bClearSavedMetalwork(File()));
    EXPECT_FALSE(bClearSavedMetalwork(File("missing")));
}

TEST_F(DesignProgramStateTest, JoistWebTypes)
{
    WriteDesignFile("[J]\r\nLMWebType=10\r\n[K]\r\nLMWebType=7\r\n[H]\r\nHeight=305\r\n");
    // A stored 10 comes back unchanged, while a stored 7 is not accepted and gives 0. Section H
    // has no LMWebType, only a Height, and still gets a type: 305 gives 12.
    EXPECT_EQ(nGetLMWebType("J", File()), 10);
    EXPECT_EQ(nGetLMWebType("K", File()), 0);
    EXPECT_EQ(nGetLMWebType("H", File()), 12);
    EXPECT_EQ(nGetLMWebTypeSize(114, &m_doc), 14);
    EXPECT_EQ(nGetLMWebTypeSize(7, nullptr), 0);
}

TEST_F(DesignProgramStateTest, TrussLookups)
{
    // The two marks differ only in case and the sets differ in number, so the lookups below show
    // that marks compare without case but the set must match exactly.
    CRTruss* a0 = pAdd("A1", 0);
    CRTruss* a1 = pAdd("a1", 1);
    a1->m_Type = CRTrussType(4, 2);
    EXPECT_EQ(pFindTrussByMarkAndSet("A1", 0), a0);
    EXPECT_EQ(pFindTrussByMarkAndSet("A1", 1), a1);
    EXPECT_EQ(pFindTrussByMarkAndSet("A1", 2), nullptr);
    // The first truss with a matching mark gives the spelling: "a1" becomes "A1" although a later
    // truss is spelled "a1". A mark that no truss has comes back as it was given.
    EXPECT_EQ(strGetStoredMark("a1", *m_doc.pGetTrussAr()), CString("A1"));
    EXPECT_EQ(strGetStoredMark("b7", *m_doc.pGetTrussAr()), CString("b7"));
    // The result is an index into the array. A variant of -1 accepts any variant of the family;
    // variant 3 finds nothing because a1 is variant 2.
    EXPECT_EQ(nFindLastTrussOfType(*m_doc.pGetTrussAr(), 4, -1), 1);
    EXPECT_EQ(nFindLastTrussOfType(*m_doc.pGetTrussAr(), 4, 3), -1);
    EXPECT_TRUE(bIsUsedTrussName("A1"));
    EXPECT_FALSE(bIsUsedTrussName("Z9"));

    // Among trusses of one mark the longer one stands for the mark.
    CRTruss* b0 = pAdd("B");
    CRTruss* b1 = pAdd("B");
    b0->vSetPnt(0, CGPoint(0, 0, 0));
    b0->vSetPnt(1, CGPoint(3000, 0, 0));
    b1->vSetPnt(0, CGPoint(0, 1000, 0));
    b1->vSetPnt(1, CGPoint(5000, 1000, 0));
    EXPECT_EQ(pGetMarkRepresentative(*m_doc.pGetTrussAr(), "b"), b1);
    EXPECT_EQ(pGetMarkRepresentative(*m_doc.pGetTrussAr(), "C"), nullptr);
}

TEST_F(DesignProgramStateTest, MissingLoadTransferComesFromTheMarksResultFile)
{
    // Both trusses have mark T1, but this one is designed in file T1b. Only file T1 has a
    // Load_Trans section, so it is the source and T1b the target.
    CRTruss* pGroup = pAdd("T1");
    pGroup->m_strDesignName = "T1b";
    pGroup->m_nDesignState = 1;
    CRTruss* pMark = pAdd("T1");
    pMark->m_nDesignState = 1;
    WriteDesignFile("[Load_Trans]\r\nSup_No=2\r\nSup_1=100\r\n", "T1");
    WriteDesignFile("[Dim]\r\nState=1\r\n", "T1b");

    // Common setting 100 switches the copying: at 0 the call reports false and leaves T1b
    // untouched, at 1 the section's entries are taken over.
    m_doc.pGetCommon()->vSetInt(100, 0);
    EXPECT_FALSE(bCopyMissingLoadTransfer(&m_doc));
    EXPECT_EQ(Key("Load_Trans", "Sup_No", "T1b"), CString("<none>"));

    m_doc.pGetCommon()->vSetInt(100, 1);
    EXPECT_TRUE(bCopyMissingLoadTransfer(&m_doc));
    EXPECT_EQ(Key("Load_Trans", "Sup_No", "T1b"), CString("2"));
    EXPECT_EQ(Key("Load_Trans", "Sup_1", "T1b"), CString("100"));
    // A design file that has its load transfer keeps it.
    EXPECT_FALSE(bCopyMissingLoadTransfer(&m_doc));

    // Without the hoist design names stay as they are.
    EXPECT_EQ(strGetZqpBaseName("T1b_0", &m_doc), CString("T1b_0"));
    EXPECT_EQ(strGetHoistZqpName("T1b", &m_doc), CString("T1b"));
}

// Under the 2021 hoist design a design name that a lifting time case loads
// is designed in its first variant file, and a variant file's name leads
// back to its design name only when that name is loaded.
TEST_F(DesignProgramStateTest, HoistDesignNamesFollowTheLiftingTimeCases)
{
    // The flag belongs to an instance shared by the whole process, so its old value is put back at
    // the end. The checks are EXPECTs, which let a failing test run on to that point.
    const bool bFlag = CRAppFlags::pInstance()->bGet(22);
    CRAppFlags::pInstance()->vSet(22, true);
    m_doc.vSetTrussListFlag(true);
    auto* pCase = new CRTimeCase;
    pCase->m_aLoaded.Add(pAdd("T1"));
    pCase->m_aLoaded.Add(pAdd("A_1"));
    pAdd("T2");
    m_doc.pGetTimeCaseAr()->Add(pCase);
    // Only T1 and A_1 are loaded by the time case. T1_0_1 is cut to T1_0, which is not a loaded
    // design name, so it stays its own base.
    const struct
    {
        const char* pszName;
        const char* pszDesignedIn;
        const char* pszBase;
    } cases[] = {
        {"T1", "T1_0", "T1"},      // loaded: its variant; no "_", its own base
        {"t1", "t1_0", "t1"},      // design names compare without case
        {"T2", "T2", "T2"},        // in the project, not lifted
        {"T1_0", "T1_0", "T1"},    // a variant file of T1
        {"T2_0", "T2_0", "T2_0"},  // T2 is not lifted: no variant of it
        {"A_1_5", "A_1_5", "A_1"}, // cut at the last "_"
        {"T1_0_1", "T1_0_1", "T1_0_1"},
    };
    CStringArray aNames;
    for (const auto& c : cases)
    {
        EXPECT_EQ(strGetHoistZqpName(c.pszName, &m_doc), CString(c.pszDesignedIn)) << c.pszName;
        EXPECT_EQ(strGetZqpBaseName(c.pszName, &m_doc), CString(c.pszBase)) << c.pszName;
        aNames.Add(c.pszName);
    }
    // The whole list is mapped in place and must agree with the single lookups, entry by entry,
    // which is why the names were added in the order of the cases.
    vMapHoistZqpNames(aNames, &m_doc);
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
        EXPECT_EQ(aNames[i], CString(cases[i].pszDesignedIn)) << cases[i].pszName;
    EXPECT_EQ(strGetHoistZqpName("T1", nullptr), CString("T1")) << "without a project the name stays";
    EXPECT_EQ(strGetZqpBaseName("T1_0", nullptr), CString("T1_0"));

    // The document must drop the time case before it is deleted here, or its array would keep a
    // dangling pointer.
    m_doc.pGetTimeCaseAr()->RemoveAll();
    delete pCase;
    CRAppFlags::pInstance()->vSet(22, bFlag);
}

TEST_F(DesignProgramStateTest, ZqpOrderRecordsTheOrderOfOpening)
{
    pAdd("T1");
    pAdd("T2");
    pAdd("T3");
    CRZqpOrder& order = *m_doc.pGetZqpOrder();
    // Every name is followed by a space, so the expected strings end in one too.
    auto names = [&order]() {
        CString str;
        for (POSITION pos = order.m_aNames.GetHeadPosition(); pos != nullptr;)
            str += order.m_aNames.GetNext(pos) + " ";
        return str;
    };
    // Without a truss list view the list stays as it is.
    order.vUpdate(&m_doc);
    EXPECT_TRUE(order.m_aNames.IsEmpty());
    for (const char* psz : {"T3", "T2", "T1", "t4"})
        order.m_aNames.AddTail(psz);
    // Each opened name becomes the current entry and the next is placed right after it, which
    // turns T3 T2 T1 into T1 T2 T3. The second T3 is already current and must neither move nor be
    // lost. The unopened t4 stays behind them.
    for (const char* psz : {"T1", "T2", "T3", "T3"})
        order.vMoveAfterCurrent(psz, &m_doc);
    EXPECT_EQ(names(), CString("T1 T2 T3 t4 "));
    // GetAt needs a valid position, so the test stops here if there is none.
    ASSERT_NE(order.m_posCurrent, nullptr);
    EXPECT_EQ(order.m_aNames.GetAt(order.m_posCurrent), CString("T3"));
    // Exact names when opening; any case when pruning.
    order.vMoveAfterCurrent("t1", &m_doc);
    EXPECT_EQ(names(), CString("T1 T2 T3 t4 "));
    // Index 2 is T3, the current entry. Pruning drops it and also t4, which never had a truss, and
    // the entry before T3 becomes current.
    m_doc.pGetTrussAr()->RemoveAt(2);
    order.vRemoveUnused(&m_doc);
    EXPECT_EQ(names(), CString("T1 T2 "));
    EXPECT_EQ(order.m_aNames.GetAt(order.m_posCurrent), CString("T2"));

    // The first entry current and gone: the last becomes current.
    order.m_posCurrent = order.m_aNames.GetHeadPosition();
    m_doc.pGetTrussAr()->RemoveAt(0);
    order.vRemoveUnused(&m_doc);
    EXPECT_EQ(names(), CString("T2 "));
    EXPECT_EQ(order.m_aNames.GetAt(order.m_posCurrent), CString("T2"));
    m_doc.pGetTrussAr()->RemoveAll();
    order.vRemoveUnused(&m_doc);
    EXPECT_TRUE(order.m_aNames.IsEmpty());
    // With the list empty the position must be null, since the old one would refer to a removed
    // node.
    EXPECT_EQ(order.m_posCurrent, nullptr);
}
