// The design state a truss keeps in step with [Dim] "State" of its design
// file, the setters that send a designed truss back to the design program,
// and the values it reads back from the file.
#include "platform/afx/tests/ExpectAfxThrow.h"

#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "runtime/Profile.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/tests/KvHostLooks.h"
#include "truss/JobFolderNames.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "loads/RTrussAuxData.h"
#include "trussdata/RChord.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test starts with a document saved as D:\jobs\house\house.kqp and one truss T1 in it. The
// tests write T1.zqi through host paths and the truss reads it through the D: path, so both have
// to lead to the same folder. Most tests write a design file, read the state and then compare the
// truss in memory with the keys left on disk.
class TrussDesignStateTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the drive the job folder lies on is
        // there for as long as the document and the truss are used.
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        m_doc.SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
        // Later tests call vReadDesignState without a document and still expect the file of this
        // job folder to be read. The pointer refers to a member of the fixture, which is why
        // TearDown clears it before that member is destroyed.
        vSetForcedDoc(&m_doc);
        // Mark and design name start out equal. Tests in which the two must differ change one of
        // them afterwards.
        m_truss.m_strMark = m_truss.m_strDesignName = "T1";
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    // Takes a path relative to the job folder, with forward slashes, and gives the host path of
    // what the program calls D:\jobs\house.
    std::filesystem::path Host(const std::string& strRel) const { return DrivePath("d/jobs/house/" + strRel); }
    // The name comes without its extension. The tests count on the text replacing the old file as
    // a whole: one writes a file with only [Dim] over a fuller one and then expects the plates and
    // the weight to be gone.
    void WriteDesignFile(const std::string& strName, const std::string& strText)
    {
        WriteHostFile(Host(strName + ".zqi"), strText);
    }
    CString DesignKey(const char* pszSection, const char* pszKey, const char* pszName = "T1") const
    {
        return strGetProfileString(pszSection, pszKey, "<none>", CString("D:\\jobs\\house\\") + pszName + ".zqi");
    }
    // A truss the design program has designed, as loading it leaves it.
    void Designed()
    {
        // The file's value comes into memory one higher, because 0 in memory stands for a truss
        // without a design file. State=1 therefore loads as 2.
        WriteDesignFile("T1", "[Dim]\r\nState=1\r\n");
        m_truss.vReadDesignState(&m_doc);
        // A failing ASSERT leaves only this helper. The calling test runs on, so its own checks
        // may fail as a result.
        ASSERT_EQ(m_truss.m_nDesignState, 2);
    }
    CKapDoc m_doc;
    // Declared after the document and so destroyed before it.
    CRTruss m_truss;
};

TEST_F(TrussDesignStateTest, StateFollowsTheDesignFile)
{
    // The expected state is the file's State plus one, a missing section counting as State=0. The
    // last case shows that there is no upper limit: 5 loads as 6.
    struct Case
    {
        const char* pszName;
        const char* pszFile;
        short nState;
    } cases[] = {
        {"no file", nullptr, 0},
        {"no Dim section", "[Geo_ZOL]\r\nFamily=A\r\n", 1},
        {"needs design", "[Dim]\r\nState=0\r\n", 1},
        {"designed", "[Dim]\r\nState=1\r\n", 2},
        {"failed checks", "[Dim]\r\nState=2\r\n", 3},
        {"value beyond the known ones", "[Dim]\r\nState=5\r\n", 6},
    };
    for (const Case& c : cases) {
        // Removing a file that does not exist is no error, so this works in the first round too.
        // It also keeps one case's file from serving the next.
        std::filesystem::remove(Host("T1.zqi"));
        if (c.pszFile != nullptr)
            WriteDesignFile("T1", c.pszFile);
        // Starting from "designed" shows that the read replaces the state: without a file it has
        // to come down to 0 and not stay at 2.
        m_truss.m_nDesignState = 2;
        m_truss.vReadDesignState(&m_doc);
        EXPECT_EQ(m_truss.m_nDesignState, c.nState) << c.pszName;
        // The first query follows the state just read and the second the file on disk. Right after
        // a read the two have to agree in each case.
        EXPECT_EQ(m_truss.bHasDesignFile(), c.nState != 0) << c.pszName;
        EXPECT_EQ(m_truss.bDesignFileExists(), c.pszFile != nullptr) << c.pszName;
        // Without a design file the four records hold their own values. Any file clears the flag,
        // even one without a [Dim] section.
        const int nOwn = c.pszFile == nullptr ? 1 : 0;
        EXPECT_EQ(m_truss.m_DeadLoad.m_bOwnValues, nOwn) << c.pszName;
        EXPECT_EQ(m_truss.m_Bracing.m_bOwnValues, nOwn) << c.pszName;
        EXPECT_EQ(m_truss.m_LiveLoad.m_bOwnValues, nOwn) << c.pszName;
        EXPECT_EQ(m_truss.m_Dimensions.m_bOwnValues, nOwn) << c.pszName;
    }
}

TEST_F(TrussDesignStateTest, ResetWritesStateZeroOnlyForADesignedTruss)
{
    Designed();
    // The reset lowers the state in memory from 2 to 1 and writes State=0, which are the same
    // state in the two countings.
    m_truss.vResetDesignState();
    EXPECT_EQ(m_truss.m_nDesignState, 1);
    EXPECT_EQ(DesignKey("Dim", "State"), CString("0"));
    // Reading again proves that memory and file agree after the reset: 0 in the file gives 1
    // again.
    m_truss.vReadDesignState();
    EXPECT_EQ(m_truss.m_nDesignState, 1);

    // Needing a design already: the file is not touched again.
    WriteDesignFile("T1", "[Dim]\r\nState=1\r\n");
    // The file says 1 again but the truss has not read it and still holds state 1. A reset that
    // went by the file, or wrote regardless, would leave "0" here.
    m_truss.vResetDesignState();
    EXPECT_EQ(DesignKey("Dim", "State"), CString("1"));

    // Without a design file nothing is written and no file appears.
    CRTruss loose;
    loose.m_strMark = loose.m_strDesignName = "L1";
    loose.vReadDesignState();
    loose.vResetDesignState();
    // A plain profile write creates a missing file. That L1.zqi does not appear shows that the
    // truss holds back the direct key write as well as the reset.
    loose.vWriteDesignKey("Dim", "State", "0");
    EXPECT_EQ(loose.m_nDesignState, 0);
    EXPECT_FALSE(std::filesystem::exists(Host("L1.zqi")));
}

TEST_F(TrussDesignStateTest, GuardedSettersResetOnlyOnARealChange)
{
    // Dead load id 0 and bracing id 3 are put in by hand, so that the cases have known items to
    // change while ids 9 and 8 stay missing.
    m_truss.m_DeadLoad.vRemoveAll();
    m_truss.m_DeadLoad.vAddItem(0, 1, 750.0, 1.2);
    m_truss.m_Bracing.vRemoveAll();
    m_truss.m_Bracing.vAddItem(3, 4, 1, 10, 600.0, 0);
    // The cases run in order on this one truss. The first sets 45.005, the second 45.025, which is
    // more than 0.01 away from both 45.0 and 45.005, so it resets whether or not the first value
    // was stored.
    m_truss.m_dWidth = 45.0;
    struct Case
    {
        const char* pszName;
        // A lambda without captures converts to this plain function pointer, so each case gets its
        // truss as an argument.
        void (*pfnSet)(CRTruss&);
        bool bResets;
    } cases[] = {
        {"width within 0.01", [](CRTruss& t) { t.vSetWidth(45.005, true); }, false},
        {"width by 0.02", [](CRTruss& t) { t.vSetWidth(45.025, true); }, true},
        {"width without the flag", [](CRTruss& t) { t.vSetWidth(70.0, false); }, false},
        {"same plies", [](CRTruss& t) { t.vSetPlies(t.m_nPlies, true); }, false},
        {"more plies", [](CRTruss& t) { t.vSetPlies(short(t.m_nPlies + 1), true); }, true},
        {"dead load within 0.1", [](CRTruss& t) { t.vSetDeadLoad(0, t.m_DeadLoad.dGetLoad(0) + 0.05); }, false},
        {"dead load", [](CRTruss& t) { t.vSetDeadLoad(0, t.m_DeadLoad.dGetLoad(0) + 1.0); }, true},
        {"dead load factor", [](CRTruss& t) { t.vSetDeadLoadFactor(0, 1.5); }, true},
        {"dead load of a missing id", [](CRTruss& t) { t.vSetDeadLoad(9, 10.0); }, false},
        {"bracing value", [](CRTruss& t) { t.vSetBracingValue(3, t.m_Bracing.nGetItemValue(3) + 1); }, true},
        {"same bracing value", [](CRTruss& t) { t.vSetBracingValue(3, t.m_Bracing.nGetItemValue(3)); }, false},
        {"bracing double within 0.1", [](CRTruss& t) { t.vSetBracingDouble(3, t.m_Bracing.dGetItemDouble(3) + 0.05); }, false},
        {"bracing double", [](CRTruss& t) { t.vSetBracingDouble(3, t.m_Bracing.dGetItemDouble(3) + 5.0); }, true},
        {"bracing of a missing id", [](CRTruss& t) { t.vSetBracingValue(8, 1); }, false},
        {"load value", [](CRTruss& t) { t.vSetLoadValue(1, t.m_dLoadValue[1] + 2.0); }, true},
        {"load value within 0.1", [](CRTruss& t) { t.vSetLoadValue(0, t.m_dLoadValue[0] + 0.05); }, false},
        {"live load by 0.02", [](CRTruss& t) { t.vSetLiveLoad(2, t.m_LiveLoad.dGetLoad(2) + 0.02); }, true},
        {"live load within 0.01", [](CRTruss& t) { t.vSetLiveLoad(2, t.m_LiveLoad.dGetLoad(2) + 0.005); }, false},
        {"live case within 0.1", [](CRTruss& t) { t.vSetLiveLoadCase(3, t.m_LiveLoad.dGetLoad(3) + 0.05); }, false},
        {"live case", [](CRTruss& t) { t.vSetLiveLoadCase(3, t.m_LiveLoad.dGetLoad(3) + 0.5); }, true},
        {"live load of no case", [](CRTruss& t) { t.vSetLiveLoad(7, 100.0); }, false},
        {"timber depth", [](CRTruss& t) { t.vSetDimension(2, t.m_Dimensions.nGetDim(2) + 1); }, true},
        {"same timber depth", [](CRTruss& t) { t.vSetDimension(2, t.m_Dimensions.nGetDim(2)); }, false},
        {"lock code", [](CRTruss& t) { t.vSetDimensionExtra(2, t.m_Dimensions.nGetLockCode(2) + 1); }, true},
        {"largest depth", [](CRTruss& t) { t.vSetDimensionItem(2, t.m_Dimensions.nGetItemValue(2) + 5); }, true},
        {"timber size of a missing id", [](CRTruss& t) { t.vSetDimension(60, 100); }, false},
    };
    for (const Case& c : cases) {
        // This brings back only the file and the state. Values changed by earlier cases stay,
        // which is why most cases ask for an amount relative to the current value and not for a
        // fixed number.
        Designed();
        c.pfnSet(m_truss);
        // State and file are checked together: a setter that resets leaves 1 in memory and "0" on
        // disk, one that does not leaves 2 and "1".
        EXPECT_EQ(m_truss.m_nDesignState, c.bResets ? 1 : 2) << c.pszName;
        EXPECT_EQ(DesignKey("Dim", "State"), CString(c.bResets ? "0" : "1")) << c.pszName;
    }
    // Setting a value under a missing id must not add the item either. The bracing getter answers
    // 0 for an id it does not have.
    EXPECT_EQ(m_truss.m_Bracing.nGetItemValue(8), 0);
    EXPECT_FALSE(m_truss.m_DeadLoad.bHasItem(9));
    EXPECT_FALSE(m_truss.m_Dimensions.bHasItem(60));

    m_truss.vClearRecords();
    // Counts cannot be negative, so a sum of 0 means that each of the four records is empty.
    EXPECT_EQ(m_truss.m_DeadLoad.nGetCount() + m_truss.m_LiveLoad.nGetCount() + m_truss.m_Bracing.nGetCount() +
                  m_truss.m_Dimensions.nGetCount(),
              0);
}

TEST_F(TrussDesignStateTest, MarkChangeKeepsTheMarkStateOnlyForTheSameMark)
{
    WriteDesignFile("T2", "[Dim]\r\nState=2\r\n");
    // Any value but 0 would do here. It only has to show whether the change of mark clears it.
    m_truss.m_nMarkState = 5;
    // "t1" differs from "T1" in case only and counts as the same mark, so the mark state stays.
    // The design state stays 0 because T1 has no design file here.
    m_truss.vSetMark("t1");
    EXPECT_EQ(m_truss.m_nMarkState, 5);
    EXPECT_EQ(m_truss.m_nDesignState, 0);
    // A really new mark clears the mark state, takes the design name along and reads the new
    // mark's file, where State=2 gives 3.
    m_truss.vSetMark("T2");
    EXPECT_EQ(m_truss.m_nMarkState, 0);
    EXPECT_EQ(m_truss.m_strDesignName, CString("T2"));
    EXPECT_EQ(m_truss.m_nDesignState, 3);
}

TEST_F(TrussDesignStateTest, MissingResultDataSendsBackUnlessDesignedWithoutAlternative)
{
    // The result data is tmp\T1.dat. When it is missing, a truss that failed its checks or has an
    // alternative goes back to 1, while a designed one without an alternative keeps its 2.
    struct Case
    {
        const char* pszName;
        const char* pszFile;
        bool bDataFile;
        short nState;
    } cases[] = {
        {"data file there", "[Dim]\r\nState=1\r\nAlt=1\r\n", true, 2},
        {"data missing, alternative", "[Dim]\r\nState=1\r\nAlt=1\r\n", false, 1},
        {"data missing, no alternative", "[Dim]\r\nState=1\r\n", false, 2},
        {"data missing, failed checks", "[Dim]\r\nState=2\r\n", false, 1},
    };
    for (const Case& c : cases) {
        // The whole folder goes, so that the data file written for the first case cannot count for
        // the ones after it.
        std::filesystem::remove_all(Host("tmp"));
        if (c.bDataFile)
            WriteHostFile(Host("tmp/T1.dat"), "x");
        WriteDesignFile("T1", c.pszFile);
        // The check works on the state in memory, so the new file has to be read before it.
        m_truss.vReadDesignState();
        m_truss.vCheckDesignFiles(&m_doc);
        EXPECT_EQ(m_truss.m_nDesignState, c.nState) << c.pszName;
    }
    CStringArray aFiles;
    // The last round left no data file, yet one path comes back: the list is built from the name
    // and not from what lies on disk.
    m_truss.vGetTempDataFiles(&m_doc, aFiles);
    ASSERT_EQ(aFiles.GetSize(), 1);
    EXPECT_EQ(aFiles[0], CString("D:\\jobs\\house\\tmp\\T1.dat"));
    EXPECT_EQ(m_truss.GetDesignFilePath(), CString("D:\\jobs\\house\\T1.ZQP"));
}

TEST_F(TrussDesignStateTest, ValuesReadBackFromTheDesignFile)
{
    EXPECT_EQ(m_truss.strGetDesignFamily(), CString(""));
    // Fail=5 is binary 101, so the first and the third flag are set and the second is not.
    WriteDesignFile("T1", "[Dim]\r\nState=2\r\nFail=5\r\n[Geo_ZOL]\r\nFamily=Attic\r\nPitch=35\r\nSpan=8400\r\n"
                          "SpanSup=8200\r\nPlate_No=4\r\n[Price]\r\nWeight=12.5\r\n");
    // Before the state is read the truss has no design file to ask.
    EXPECT_EQ(m_truss.strGetDesignFamily(), CString(""));
    m_truss.vReadDesignState();
    EXPECT_EQ(m_truss.strGetDesignFamily(), CString("Attic"));
    EXPECT_EQ(m_truss.strGetDesignPitch(), CString("35"));
    EXPECT_EQ(m_truss.strGetDesignSpan(), CString("8400"));
    EXPECT_EQ(m_truss.strGetDesignSpanSup(), CString("8200"));
    EXPECT_DOUBLE_EQ(m_truss.dGetPriceWeight(), 12.5);
    EXPECT_TRUE(m_truss.bHasPlates());

    // Each flag starts as the opposite of what is expected, so one that the call did not write
    // would fail its check.
    bool b0 = false, b1 = true, b2 = false;
    m_truss.vGetFailFlags(&m_doc, &b0, &b1, &b2);
    EXPECT_TRUE(b0);
    EXPECT_FALSE(b1);
    EXPECT_TRUE(b2);

    // A metal-web joist that failed on neither of the first two checks
    // failed on the third.
    WriteDesignFile("T1", "[Dim]\r\nState=1\r\n");
    m_truss.m_Type.m_nFamily = 8;
    // Cleared so that the third flag must be set anew, while the first is still true from the last
    // call and must now be cleared.
    b2 = false;
    m_truss.vGetFailFlags(&m_doc, &b0, &b1, &b2);
    EXPECT_FALSE(b0);
    EXPECT_FALSE(b1);
    EXPECT_TRUE(b2);
    EXPECT_FALSE(m_truss.bHasPlates());
    EXPECT_DOUBLE_EQ(m_truss.dGetPriceWeight(), 0.0);
}

TEST_F(TrussDesignStateTest, RefreshUndesignedTakesTheDocumentDefaults)
{
    CRTruss designed, plain;
    designed.m_strMark = designed.m_strDesignName = "T1";
    plain.m_strMark = plain.m_strDesignName = "P1";
    WriteDesignFile("T1", "[Dim]\r\nState=1\r\n");
    designed.m_DeadLoad.vRemoveAll();
    plain.m_DeadLoad.vRemoveAll();
    // A state that no file backs: P1 has no design file, so the refresh has to bring it down to 0.
    plain.m_nDesignState = 2;
    // A value no default is expected to have, so that the check below can tell that the document's
    // value was put in.
    plain.m_dLoadValue[0] = -1.0;
    CRTrussAr aTrusses;
    aTrusses.Add(&designed);
    aTrusses.Add(&plain);
    CRTruss::vRefreshUndesigned(aTrusses, &m_doc);
    EXPECT_EQ(plain.m_nDesignState, 0);
    EXPECT_NE(plain.m_dLoadValue[0], -1.0);
    // This truss has a design file, but its state was never read and the refresh does not take it
    // up.
    EXPECT_EQ(designed.m_nDesignState, 0);
    EXPECT_TRUE(m_doc.IsModified());
}

} // namespace

namespace {

void vPassLoads(CRTruss& from, CRTruss& to)
{
    // A load transfer is kept at both ends: the giver lists its carrier and the carrier lists what
    // comes in. Both entries are plain pointers, so the trusses must outlive them or be cleared.
    from.pGetAuxData()->m_aCarriers.Add({&to, 0});
    CRTransferData item;
    item.m_pObject = &from;
    to.pGetAuxData()->m_aIncoming.Add(item);
}

} // namespace

TEST_F(TrussDesignStateTest, InvalidatingARingOfLoadTransferReachesEveryTrussOnce)
{
    CRTruss b, c, free;
    b.m_strMark = b.m_strDesignName = "T2";
    c.m_strMark = c.m_strDesignName = "T3";
    free.m_strMark = free.m_strDesignName = "T4";
    // T4 is left without a file on purpose, for the part after the ring.
    for (const char* psz : {"T1", "T2", "T3"})
        WriteDesignFile(psz, "[Dim]\r\nState=1\r\n");
    CRTruss* apRing[] = {&m_truss, &b, &c};
    for (CRTruss* p : apRing) {
        p->vReadDesignState(&m_doc);
        ASSERT_EQ(p->m_nDesignState, 2);
    }
    vPassLoads(m_truss, b);
    vPassLoads(b, c);
    // This closes the ring: T1 gives to T2, T2 to T3 and T3 back to T1. Without a list of the
    // trusses already visited, following the carriers would never end.
    vPassLoads(c, m_truss);
    // A truss in state 1 is invalidated too (the reset would leave it).
    b.m_nDesignState = 1;

    CRTrussAr aVisited;
    m_truss.vInvalidateDesign(&m_doc, &aVisited);
    EXPECT_EQ(aVisited.GetSize(), 3);
    for (CRTruss* p : apRing)
        EXPECT_EQ(p->m_nDesignState, 1) << p->m_strMark.GetString();
    // T2 needs this check most: at state 1 a plain reset would have left its file at State=1, but
    // invalidating writes the 0 regardless.
    for (const char* psz : {"T1", "T2", "T3"})
        EXPECT_EQ(DesignKey("Dim", "State", psz), CString("0")) << psz;

    // A truss without a design file keeps state 0 and gets no file; nothing
    // at all happens without a document.
    free.vInvalidateDesign(&m_doc);
    EXPECT_EQ(free.m_nDesignState, 0);
    EXPECT_FALSE(std::filesystem::exists(Host("T4.zqi")));
    WriteDesignFile("T1", "[Dim]\r\nState=1\r\n");
    // Set by hand, so that a call without a document would show itself by lowering the state or
    // writing the file.
    m_truss.m_nDesignState = 2;
    m_truss.vInvalidateDesign(nullptr);
    EXPECT_EQ(m_truss.m_nDesignState, 2);

    // After this m_truss no longer points at b and c, which are locals and die before it.
    m_truss.vClearTransferData();
    EXPECT_EQ(m_truss.pGetAuxData()->m_aCarriers.GetSize(), 0);
    EXPECT_EQ(m_truss.pGetAuxData()->m_aIncoming.GetSize(), 0);
    EXPECT_EQ(m_truss.pGetAuxData()->m_aManual.GetSize(), 0);
}

TEST_F(TrussDesignStateTest, EqualChamferNumbersGoToTheLastTrussesOfTheMark)
{
    CRTruss aTrusses[5];
    CRTrussAr aOfMark;
    auto reset = [&] {
        aOfMark.RemoveAll();
        for (CRTruss& t : aTrusses) {
            t.m_strMark = t.m_strDesignName = "T1";
            t.m_bTransferChamfer = 0;
            t.m_nStoredChamfer = -1;
            // The arrays must have their elements before the next line, as SetAt does not make an
            // array longer.
            t.vEnsureLoadArrays();
            t.m_aChamferEdited.SetAt(0, 0);
            aOfMark.Add(&t);
        }
    };
    reset();
    WriteDesignFile("T1", "[Chamfer]\r\nEqual_No_Zol=2\r\n");
    CRTruss::vApplyEqualChamfers(aOfMark, &m_doc);
    // Equal_No_Zol=2 with five trusses of the mark: the last two get 1 and the three before them
    // get 0.
    const int anExpected[5] = {0, 0, 0, 1, 1};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(aTrusses[k].m_nStoredChamfer, anExpected[k]) << k;

    // In these cases nothing is handed out and each truss keeps its -1. An edit or a transferred
    // chamfer on the first truss alone holds back the whole group.
    struct Case
    {
        const char* pszName;
        const char* pszFile;
        bool bEdited;
        bool bTransfer;
    } cases[] = {
        {"no equal number", "[Chamfer]\r\n", false, false},
        {"negative number", "[Chamfer]\r\nEqual_No_Zol=-1\r\n", false, false},
        {"first truss edited", "[Chamfer]\r\nEqual_No_Zol=2\r\n", true, false},
        {"first truss transfers its chamfer", "[Chamfer]\r\nEqual_No_Zol=2\r\n", false, true},
    };
    for (const Case& c : cases) {
        reset();
        WriteDesignFile("T1", c.pszFile);
        if (c.bEdited)
            aTrusses[0].vSetChamferEdited();
        aTrusses[0].m_bTransferChamfer = c.bTransfer ? 1 : 0;
        CRTruss::vApplyEqualChamfers(aOfMark, &m_doc);
        for (const CRTruss& t : aTrusses)
            EXPECT_EQ(t.m_nStoredChamfer, -1) << c.pszName;
    }

    // An edit marks the number as the user's only between two set numbers
    // and only while the chamfer is not transferred.
    CRTruss& t = aTrusses[0];
    reset();
    // Going from -1 to 1 is a first setting and not an edit. The next step, 1 to 0, is a change
    // between set numbers but happens while the chamfer is transferred.
    t.vEditStoredChamfer(1);
    EXPECT_FALSE(t.bChamferEdited());
    t.m_bTransferChamfer = 1;
    t.vEditStoredChamfer(0);
    EXPECT_FALSE(t.bChamferEdited());
    t.m_bTransferChamfer = 0;
    t.vEditStoredChamfer(1);
    EXPECT_TRUE(t.bChamferEdited());
    EXPECT_EQ(t.m_nStoredChamfer, 1);

    CRTruss empty;
    // The query reads the array's first element, so an emptied array makes it throw instead of
    // answering false.
    empty.m_aChamferEdited.RemoveAll();
    EXPECT_AFX_THROW(empty.bChamferEdited(), CInvalidArgException);
}

TEST_F(TrussDesignStateTest, ChangingTheChamferHandMirrorsTheChordsChamfers)
{
    // The chamfers swap when the new number is set and exactly one of the old and new numbers is
    // 1. An old -1 therefore counts like 0: -1 to 1 swaps and -1 to 0 does not, and a change to -1
    // never swaps.
    struct Case
    {
        int nOld, nNew;
        bool bMirrored;
    } cases[] = {
        {-1, 1, true}, {-1, 0, false}, {-1, -1, false}, {0, 1, true}, {1, 0, true},
        {0, 0, false}, {1, 1, false}, {0, -1, false}, {1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nOld << " to " << c.nNew);
        CRTruss t;
        auto* pChord = new CRChord;
        CRAvfInfo record;
        // Front and back differ, so a swap can be seen in either value.
        record.m_dFront = 10.0;
        record.m_dBack = 20.0;
        // Both outlines carry the record at their first corner, as the mirroring must reach the
        // design outline and the site cut outline alike.
        for (CRChordPolygon* pPoly : {&pChord->m_DesignOutline, &pChord->m_SiteCutOutline}) {
            pPoly->vAdd(CGPoint(0, 0), &record);
            pPoly->vAdd(CGPoint(1000, 0));
        }
        t.m_aChords.Add(pChord);
        t.m_nStoredChamfer = c.nOld;
        t.vSetStoredChamfer(c.nNew);
        EXPECT_EQ(t.m_nStoredChamfer, c.nNew);
        for (const CRChordPolygon* pPoly : {&pChord->m_DesignOutline, &pChord->m_SiteCutOutline}) {
            const CRAvfInfo* p = pPoly->pGetChamfer(0);
            ASSERT_NE(p, nullptr);
            EXPECT_DOUBLE_EQ(p->m_dFront, c.bMirrored ? 20.0 : 10.0);
            EXPECT_DOUBLE_EQ(p->m_dBack, c.bMirrored ? 10.0 : 20.0);
        }
    }
}

TEST_F(TrussDesignStateTest, DesignOriginByTheOriginModeOfTheDesignFile)
{
    struct Case
    {
        const char* pszName;
        const char* pszFile;
        double dX, dHeight;
    } cases[] = {
        {"no origin key", "[Geo_ZOL]\r\n", 0.0, 0.0},
        {"mode 1 the origin height", "[Geo_ZOL]\r\nOrigin=1\r\n", 0.0, 350.0},
        {"mode 3 the origin point", "[Geo_ZOL]\r\nOrigin=3\r\n", 120.0, 80.0},
        {"mode 4", "[Geo_ZOL]\r\nOrigin=4\r\n", 0.0, 0.0},
    };
    for (const Case& c : cases) {
        WriteDesignFile("T1", c.pszFile);
        // The value -1 makes the truss read the mode from the file. Without it the mode kept from
        // the case before would be used.
        m_truss.m_nOriginMode = -1;
        m_truss.m_dOriginHeight = 350.0;
        // Mode 3 takes the first and third coordinate of this point, 120 along and 80 up. The 5
        // across must not turn up in either result.
        m_truss.m_OriginPnt = CGPoint(120.0, 5.0, 80.0);
        double dX = -1.0, dHeight = -1.0;
        m_truss.bReadDesignOrigin(dX, dHeight);
        EXPECT_DOUBLE_EQ(dX, c.dX) << c.pszName;
        EXPECT_DOUBLE_EQ(dHeight, c.dHeight) << c.pszName;
    }
    // The mode is read once and kept.
    WriteDesignFile("T1", "[Geo_ZOL]\r\nOrigin=1\r\n");
    double dX = 0.0, dHeight = 0.0;
    m_truss.bReadDesignOrigin(dX, dHeight);
    // The file now says 1, but the 4 from the last case is still in force.
    EXPECT_EQ(m_truss.m_nOriginMode, 4);

    // Mode 2 takes the highest support, the first of equal heights.
    CGPointArray aSupports;
    // The third coordinate is the height, so the second support at 2400 wins over the first at 0.
    aSupports.Add(CGPoint(500.0, 0.0, 0.0));
    aSupports.Add(CGPoint(3000.0, 0.0, 2400.0));
    EXPECT_TRUE(CRTruss::bPickOriginSupport(aSupports, dX, dHeight));
    EXPECT_DOUBLE_EQ(dX, 3000.0);
    EXPECT_DOUBLE_EQ(dHeight, 2400.0);
    aSupports.RemoveAll();
    aSupports.Add(CGPoint(3000.0, 0.0, 1000.0));
    // This support is 0.05 higher than the one before it and is picked with its 800, although it
    // comes second in the list.
    aSupports.Add(CGPoint(800.0, 0.0, 1000.05));
    EXPECT_TRUE(CRTruss::bPickOriginSupport(aSupports, dX, dHeight));
    EXPECT_DOUBLE_EQ(dX, 800.0);
    aSupports.RemoveAll();
    // With no supports there is nothing to pick and the answer is false.
    EXPECT_FALSE(CRTruss::bPickOriginSupport(aSupports, dX, dHeight));

    WriteDesignFile("T1", "[Geo_ZOL]\r\nOrigin=2\r\n");
    m_truss.m_nOriginMode = -1;
    CGPointArray aStretch;
    aStretch.Add(CGPoint(0.0, 0.0, 0.0));
    aStretch.Add(CGPoint(4200.0, 0.0, 2400.0));
    // The support points are kept in the aux data, and in mode 2 the origin is taken from them:
    // 4200 along at a height of 2400.
    m_truss.pGetAuxData()->m_aSupportPolygons[0].vSet(aStretch);
    m_truss.bReadDesignOrigin(dX, dHeight);
    EXPECT_DOUBLE_EQ(dX, 4200.0);
    EXPECT_DOUBLE_EQ(dHeight, 2400.0);
    // An empty polygon that has been set still counts as kept, so no supports are looked for and
    // the origin height, 350 until now, falls to 0. An invalidated polygon behaves differently, as
    // the last test of this file shows.
    m_truss.pGetAuxData()->m_aSupportPolygons[0].vSet(CGPointArray());
    m_truss.bReadDesignOrigin(dX, dHeight);
    EXPECT_DOUBLE_EQ(m_truss.m_dOriginHeight, 0.0);
}

TEST_F(TrussDesignStateTest, PdfDrawingPrefersTheDesignNameOverTheMark)
{
    // The mark stays T1, so the two names now lead to two different files. T1.pdf serves only
    // until T1A.pdf exists.
    m_truss.m_strDesignName = "T1A";
    EXPECT_EQ(m_truss.strGetPdfPath(&m_doc), CString());
    EXPECT_FALSE(m_truss.bHasPdf(&m_doc));
    WriteHostFile(Host("T1.pdf"), "%PDF");
    EXPECT_EQ(m_truss.strGetPdfPath(&m_doc).CompareNoCase("D:\\jobs\\house\\T1.pdf"), 0);
    WriteHostFile(Host("T1A.pdf"), "%PDF");
    EXPECT_EQ(m_truss.strGetPdfPath(&m_doc).CompareNoCase("D:\\jobs\\house\\T1A.pdf"), 0);
    EXPECT_TRUE(m_truss.bHasPdf(&m_doc));
}

// A truss whose design name is its mark has one PDF drawing to look for,
// and each look sees the disk as it is now: a drawing another program or
// this one made since the last look is found.
TEST_F(TrussDesignStateTest, APdfDrawingIsLookedForOnceUnderEachNameAndFoundOnceMade)
{
    // Only looks for T1.pdf are counted. With both names equal, a second look for the same file
    // would make this 2.
    kvhostlooks::CHostLookCount looks("T1.pdf");
    EXPECT_EQ(m_truss.strGetPdfPath(&m_doc), CString());
    EXPECT_EQ(looks.nLooks(), 1);
    m_truss.m_strDesignName = "T1A";
    // Counting starts again. The look under T1A is not counted, so the one look left is the one
    // under the mark.
    looks.vRestart();
    EXPECT_EQ(m_truss.strGetPdfPath(&m_doc), CString());
    EXPECT_EQ(looks.nLooks(), 1);

    m_truss.m_strDesignName = "T1";
    WriteHostFile(Host("T1.pdf"), "%PDF");
    EXPECT_EQ(m_truss.strGetPdfPath(&m_doc).CompareNoCase("D:\\jobs\\house\\T1.pdf"), 0);
    std::filesystem::remove(Host("T1.pdf"));
    // The path found a moment ago is not remembered: once the file is gone the answer is empty
    // again.
    EXPECT_EQ(m_truss.strGetPdfPath(&m_doc), CString());
    // The drawing is made through the program's own file call this time. CREATE_NEW fails when the
    // file exists, so the handle also proves that the removal worked.
    HANDLE h = CreateFile("D:\\jobs\\house\\T1.pdf", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    EXPECT_EQ(m_truss.strGetPdfPath(&m_doc).CompareNoCase("D:\\jobs\\house\\T1.pdf"), 0);
}

// A pass over many trusses takes the job folder's names once: each truss
// then finds the drawing a look on disk finds, under either name, in any
// case, and looks at no name the folder lacks. A drawing made after the
// taking is the next pass's to find.
TEST_F(TrussDesignStateTest, APassOverTheJobFolderFindsTheDrawingsEachLookFinds)
{
    WriteHostFile(Host("T1.zqi"), "[Dim]\r\n");
    struct Case
    {
        const char* pszCase;
        const char* pszMark;
        const char* pszDesignName;
        const char* pszMade; // below the job folder, or null
        bool bFound;
    } cases[] = {
        {"none", "N1", "N1", nullptr, false},
        {"under its design name", "A1", "A1", "A1.pdf", true},
        {"in another case", "B1", "B1", "b1.PDF", true},
        {"under its mark only", "C1", "C1X", "C1.pdf", true},
        {"under both names", "D1", "D1X", "D1X.pdf", true},
        {"a folder of the name", "E1", "E1", "E1.pdf/", false},
        {"a design name with a folder", "F1", "sub\\F1", "sub/F1.pdf", true},
        {"no design name", "G1", "", "G1.pdf", true},
        {"no name at all", "", "", ".pdf", false},
    };
    std::vector<std::unique_ptr<CRTruss>> aTrusses;
    for (const Case& c : cases) {
        if (c.pszMade != nullptr) {
            const std::string strMade = c.pszMade;
            // A trailing slash asks for a folder of that name, which must not pass for a drawing.
            if (strMade.back() == '/')
                std::filesystem::create_directories(Host(strMade));
            else
                WriteHostFile(Host(strMade), "%PDF");
        }
        if (std::string(c.pszCase) == "under both names")
            WriteHostFile(Host("D1.pdf"), "%PDF");
        aTrusses.push_back(std::make_unique<CRTruss>());
        aTrusses.back()->m_strMark = c.pszMark;
        aTrusses.back()->m_strDesignName = c.pszDesignName;
    }
    // Taken after all the files above have been made, as the object knows only the names present
    // when it is built.
    const CRJobFolderNames names(&m_doc);
    for (size_t i = 0; i < aTrusses.size(); ++i) {
        SCOPED_TRACE(cases[i].pszCase);
        const CString strOnDisk = aTrusses[i]->strGetPdfPath(&m_doc);
        // The look on disk sets the expected path, so both ways must give the same text. The next
        // check against bFound rules out that both are wrong together.
        EXPECT_EQ(aTrusses[i]->strGetPdfPath(&m_doc, &names), strOnDisk);
        EXPECT_EQ(!strOnDisk.IsEmpty(), cases[i].bFound);
    }
    kvhostlooks::CHostLookCount looks("T9.pdf");
    CRTruss missing;
    missing.m_strMark = missing.m_strDesignName = "T9";
    EXPECT_EQ(missing.strGetPdfPath(&m_doc, &names), CString());
    // The answer comes from the names alone, without one look at the disk for T9.pdf.
    EXPECT_EQ(looks.nLooks(), 0);
    WriteHostFile(Host("T9.pdf"), "%PDF");
    EXPECT_EQ(missing.strGetPdfPath(&m_doc, &names), CString()) << "made after the names were taken";
    // Names taken after the drawing was made do find it.
    const CRJobFolderNames namesAfter(&m_doc);
    EXPECT_EQ(missing.strGetPdfPath(&m_doc, &namesAfter).CompareNoCase("D:\\jobs\\house\\T9.pdf"), 0);
}

namespace {
// Origin mode 2 stands the design on the highest end support; the supports
// are found again when nothing has kept them, as after a move.
TEST_F(TrussDesignStateTest, OriginModeTwoFindsTheEndSupportsWhenNoneAreKept)
{
    WriteDesignFile("T1", "[Geo_ZOL]\r\nOrigin=2\r\n");
    // A bracing member lies on its full length at its own depth.
    m_truss.m_Type = CRTrussType(4, 0);
    m_truss.m_Pnt[0] = CGPoint(0.0, 0.0);
    m_truss.m_Pnt[1] = CGPoint(3000.0, 0.0);
    const double t = m_truss.dGetMemberDepth();
    // The depth has to differ from 0, or the height checked below could not be told from a support
    // on the ground.
    ASSERT_GT(t, 0.0);
    m_truss.m_nOriginMode = -1;
    m_truss.m_dOriginHeight = 350.0;
    // Invalidating means that nothing is kept, unlike setting an empty polygon. The supports are
    // then worked out from the member, whose two ends both lie at the height t.
    m_truss.pGetAuxData()->m_aSupportPolygons[0].vInvalidate();
    double dX = -1.0, dHeight = -1.0;
    m_truss.bReadDesignOrigin(dX, dHeight);
    EXPECT_EQ(m_truss.m_nOriginMode, 2);
    EXPECT_DOUBLE_EQ(dX, 0.0) << "of equal heights the first";
    EXPECT_DOUBLE_EQ(dHeight, t);
    EXPECT_DOUBLE_EQ(m_truss.m_dOriginHeight, 350.0) << "kept while there are supports";
}
} // namespace
