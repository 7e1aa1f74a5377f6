// Design files taken from another file set for the trusses of a mark: the
// centre distance question, the keys that must not travel, and the load
// transfer results of another member type.
#include "loads/RDesignFileImport.h"
#include "loads/tests/LoadsTestSupport.h"

#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"
#include "trussdata/RFormats.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Each test starts with truss T1 on a 600 centre distance, a filled target file in c:\importjob
// and one source in the same folder. Source values are chosen to differ from the target's, so a
// value read back shows which file it came from.
class DesignFileImportTest : public OwnedTrussTest
{
protected:
    void SetUp() override
    {
        OwnedTrussTest::SetUp();
        m_doc->m_strJobFolder = "c:\\importjob";
        CreateDirectory("c:\\importjob", nullptr);
        m_pTruss = pAdd(CGPoint(0, 0), CGPoint(6000, 0));
        m_pTruss->m_strMark = m_pTruss->m_strDesignName = "T1";
        m_pTruss->vSetLoadCC(600.0);
        // The file name is asked for only after mark and design name are set, and an empty name
        // would leave the tests nothing to read or write.
        m_strTarget = m_pTruss->GetDesignFileName(m_doc.get());
        ASSERT_FALSE(m_strTarget.IsEmpty());
        vWrite(m_strTarget, "Load", "CC", "600");
        vWrite(m_strTarget, "UK", "Girder", "1");
        vWrite(m_strTarget, "General", "Type_no", "3");
        // The target holds 1 here while vSource writes 9, so 1, 9 and a missing key tell an
        // untouched target, a copied source and a removed entry apart.
        vWrite(m_strTarget, "Load_Trans", "Support1", "1");
        m_aSources.Add("c:\\importjob\\SRC.zqi");
        m_aData.Add("c:\\importjob\\SRC.tmp");
        vWrite(m_aData[0], "Data", "x", "1");
        m_aTrusses.Add(m_pTruss);
    }
    static void vWrite(const CString& strFile, const char* pszSection, const char* pszKey, const char* pszValue)
    {
        WritePrivateProfileString(pszSection, pszKey, pszValue, strFile);
    }
    static CString strRead(const CString& strFile, const char* pszSection, const char* pszKey)
    {
        char sz[128] = {};
        GetPrivateProfileString(pszSection, pszKey, "<none>", sz, sizeof(sz), strFile);
        return sz;
    }
    // Rewrites just these three keys and leaves the rest of the source file alone, so a test can
    // add entries such as Dim/State or Sup_No after calling it.
    void vSource(const char* pszType, const char* pszSpacing)
    {
        vWrite(m_aSources[0], "GeoKap", "Type", pszType);
        vWrite(m_aSources[0], "Load", "CC", pszSpacing);
        vWrite(m_aSources[0], "Load_Trans", "Support1", "9");
    }
    CRTruss* m_pTruss = nullptr;
    CString m_strTarget;
    CStringArray m_aSources, m_aData;
    // Plain pointers: CObArray does not delete its elements.
    CObArray m_aTrusses;
};
} // namespace

TEST_F(DesignFileImportTest, AnotherCentreDistanceIsAskedAndNoDropsItWhileGirderAndTypeNoAlwaysGo)
{
    const struct
    {
        const char* pszName;
        const char* pszSpacing;
        // 0 stands for no question expected, in which case no answer is queued.
        int nAnswer;
        const char* pszKeptCC;
    } aCases[] = {
        {"0.9 apart is the same distance", "600.9", 0, "600"},
        {"Yes keeps the key", "900", IDYES, "600"},
        {"No removes the key", "900", IDNO, "<none>"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        vSource("0,0", c.pszSpacing);
        vWrite(m_strTarget, "Load", "CC", "600");
        vWrite(m_strTarget, "UK", "Girder", "1");
        CRDesignFileImport import(m_doc.get(), m_aSources[0], m_aSources, m_aData);
        EXPECT_FALSE(import.bIsOtherFolder());
        // The answer has to be queued before vImportGroup runs, because the question comes up
        // inside that call. A source of 600.9 is 0.9 away from 600 and raises none; 900 is 300
        // away and does.
        if (c.nAnswer != 0)
            CKvTestDriver::AnswerMessageBox("different centre distance", c.nAnswer);
        import.vImportGroup(false, m_aTrusses);
        EXPECT_EQ(strRead(m_strTarget, "Load", "CC"), c.pszKeptCC);
        EXPECT_EQ(strRead(m_strTarget, "UK", "Girder"), "<none>");
        EXPECT_EQ(strRead(m_strTarget, "General", "Type_no"), "<none>");
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
    }
    // Guards back() against an empty list. The last box belongs to the final 900 case, so its text
    // names 600 as the truss's value and 900 as the source's.
    ASSERT_FALSE(CKvTestDriver::MessageBoxes().empty());
    EXPECT_EQ(CKvTestDriver::MessageBoxes().back().strText,
              "The truss T1 has a different centre distance. Do you want to change the centre distance from 600 to "
              "900 mm?");
}

TEST_F(DesignFileImportTest, CopiedResultsOfAnotherMemberTypeLoseTheirLoadTransfer)
{
    CRFormats* pFormats = m_doc->pGetFormats();
    // The cases only mean something if these types have different flat indexes; with equal ones, a
    // kept load transfer would be correct.
    ASSERT_NE(pFormats->nGetFlatIndex(0, 0), pFormats->nGetFlatIndex(5, 20));
    ASSERT_NE(pFormats->nGetFlatIndex(0, 0), pFormats->nGetFlatIndex(0, 5));
    // The longest type text the file may hold: its last digit makes it another type.
    const std::string strLongType = "0," + std::string(76, '0') + "5";
    // 2 + 76 + 1 = 79 characters. Read whole, the second number is 5; cut by just one character it
    // would be 0, the type 0,0 would match the truss and the load transfer would wrongly stay at
    // 9.
    ASSERT_EQ(strLongType.size(), 79u);
    const struct
    {
        const char* pszName;
        const char* pszType;
        const char* pszLoadTransfer;
    } aCases[] = {
        {"the same type keeps the source's load transfer", "0,0", "9"},
        {"another type loses it", "5,20", "<none>"},
        {"a type text of 79 characters is read whole", strLongType.c_str(), "<none>"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // A spacing of 600 equals the truss's own, so the centre distance question stays out of
        // this test.
        vSource(c.pszType, "600");
        CRDesignFileImport import(m_doc.get(), m_aSources[0], m_aSources, m_aData);
        import.vImportGroup(true, m_aTrusses);
        // The fixture writes no GeoKap/Type to the target, so finding the source's text there
        // proves the copy took place before the load transfer is judged.
        EXPECT_EQ(strRead(m_strTarget, "GeoKap", "Type"), c.pszType) << "the source was copied";
        EXPECT_EQ(strRead(m_strTarget, "Load_Trans", "Support1"), c.pszLoadTransfer);
    }
}

TEST_F(DesignFileImportTest, ASourceElsewhereClearsTheTargetsAndAsksNothing)
{
    CreateDirectory("c:\\elsewhere", nullptr);
    CStringArray aSources;
    aSources.Add("c:\\elsewhere\\SRC.zqi");
    vWrite(aSources[0], "Load", "CC", "900");
    CRDesignFileImport import(m_doc.get(), aSources[0], aSources, m_aData);
    EXPECT_TRUE(import.bIsOtherFolder());
    // The spacing is available before any import call. At 900 against 600 it would raise the
    // question for a source in the project's folder.
    EXPECT_DOUBLE_EQ(import.dGetSourceSpacing(), 900.0);
    import.vImportGroup(false, m_aTrusses);
    // The same call with false removes Girder when the source lies in the project's folder, so a
    // surviving 1 shows that the whole step was passed over.
    EXPECT_EQ(strRead(m_strTarget, "UK", "Girder"), "1") << "no spacing check for another folder";
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
}

TEST_F(DesignFileImportTest, TrussesThatTakeOverDesignedFilesStayDesigned)
{
    const struct
    {
        const char* pszName;
        const char* pszSourceState;
        short nState;
    } aCases[] = {
        {"a designed source", "1", 2},
        {"a source that failed its checks", "2", 3},
        {"a source waiting for its design", "0", 1},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        vSource("0,0", "600");
        vWrite(m_aSources[0], "Dim", "State", c.pszSourceState);
        CRDesignFileImport import(m_doc.get(), m_aSources[0], m_aSources, m_aData);
        import.vImportGroup(true, m_aTrusses);
        import.vRefreshTrusses(m_aTrusses, true);
        // The truss's state is one above the file's: "0" gives 1, "1" gives 2 and "2" gives 3. The
        // truss is shared by the passes, but each expects a new value, so a state left from the
        // previous pass cannot satisfy the check.
        EXPECT_EQ(m_pTruss->m_nDesignState, c.nState);
        EXPECT_EQ(strRead(m_strTarget, "Dim", "State"), c.pszSourceState) << "the rewritten file keeps its state";
        EXPECT_TRUE(m_pTruss->bIsChangedFlagSet());
    }
}

TEST_F(DesignFileImportTest, ASourceElsewhereStartsEveryTrussOfTheTargetMarksAfresh)
{
    CRTruss* pTwin = pAdd(CGPoint(0, 1000), CGPoint(6000, 1000));
    pTwin->m_strMark = pTwin->m_strDesignName = "T1";
    CRTruss* pOther = pAdd(CGPoint(0, 2000), CGPoint(6000, 2000));
    pOther->m_strMark = pOther->m_strDesignName = "T2";
    const CString strOtherFile = pOther->GetDesignFileName(m_doc.get());
    // Gives T2 a file on disk, so that a deletion reaching beyond the listed marks would be
    // noticed.
    vWrite(strOtherFile, "Dim", "State", "1");
    for (CRTruss* p : {m_pTruss, pTwin, pOther})
        p->m_nDesignState = 2;
    CStringArray aMarks;
    // The unknown mark comes first, so T1 is reached only if the loop carries on after finding
    // nothing.
    aMarks.Add("T9"); // no such truss: skipped
    aMarks.Add("T1");

    // From the project's own folder the targets stay as they are.
    vSource("0,0", "600");
    CRDesignFileImport here(m_doc.get(), m_aSources[0], m_aSources, m_aData);
    here.vPrepareTargets(aMarks);
    EXPECT_TRUE(CRFileStatus::bExists(m_strTarget));
    EXPECT_EQ(m_pTruss->m_nDesignState, 2);

    CreateDirectory("c:\\elsewhere", nullptr);
    CStringArray aSources;
    aSources.Add("c:\\elsewhere\\SRC.zqi");
    vWrite(aSources[0], "Load", "CC", "900");
    CRDesignFileImport import(m_doc.get(), aSources[0], aSources, m_aData);
    import.vPrepareTargets(aMarks);
    EXPECT_FALSE(CRFileStatus::bExists(m_strTarget)) << "the mark's design files are deleted";
    EXPECT_EQ(m_pTruss->m_nDesignState, 0);
    EXPECT_EQ(pTwin->m_nDesignState, 0) << "the other truss of the mark starts afresh too";
    EXPECT_EQ(pTwin->m_LiveLoad.m_bOwnValues, 1);
    EXPECT_EQ(pOther->m_nDesignState, 2) << "another mark is left alone";
    EXPECT_TRUE(CRFileStatus::bExists(strOtherFile));
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
}

TEST_F(DesignFileImportTest, TheNextLookupOfTheSupportsReadsTheCopiedResults)
{
    // The lookup must resolve to the very file the import overwrites, or the counts below would
    // say nothing about the copy.
    ASSERT_EQ(m_doc->strGetZqiPath("T1").CompareNoCase(m_strTarget), 0);
    vWrite(m_strTarget, "Load_Trans", "Sup_No", "2");
    vWrite(m_strTarget, "Load_Trans", "Sup_1", "1,100,0,90,2");
    vWrite(m_strTarget, "Load_Trans", "Sup_2", "1,5900,0,90,2");
    CRLoadTransferMap* pMap = m_doc->pGetLoadTransferMap();
    // This first lookup makes the map read the old file with its two supports. If the import left
    // that reading in place, the later count would still be 2 instead of 1.
    ASSERT_EQ(nGetSupportCount(pMap, "T1"), 2);
    vSource("0,0", "600");
    vWrite(m_aSources[0], "Load_Trans", "Sup_No", "1");
    vWrite(m_aSources[0], "Load_Trans", "Sup_1", "1,3000,0,90,2");
    CRDesignFileImport import(m_doc.get(), m_aSources[0], m_aSources, m_aData);
    import.vImportGroup(true, m_aTrusses);
    ASSERT_EQ(nGetSupportCount(pMap, "T1"), 1);
    // The position is the second number of the Sup_ entry, here 3000 from "1,3000,0,90,2".
    EXPECT_DOUBLE_EQ(dGetSupportPosition(pMap, "T1", 0), 3000.0);
}

TEST_F(DesignFileImportTest, FilesCopiedFromElsewhereAreRewrittenFromTheProject)
{
    CreateDirectory("c:\\elsewhere", nullptr);
    CStringArray aSources;
    aSources.Add("c:\\elsewhere\\SRC.zqi");
    vWrite(aSources[0], "GeoKap", "Type", "0,0");
    vWrite(aSources[0], "Load", "CC", "900");
    vWrite(aSources[0], "Load_Trans", "Support1", "9");
    CRDesignFileImport import(m_doc.get(), aSources[0], aSources, m_aData);
    import.vImportGroup(true, m_aTrusses);
    EXPECT_EQ(strRead(m_strTarget, "Load_Trans", "Support1"), "9") << "the source was copied";
    // Compared as a number, since the rewritten text may be formatted differently from "600".
    EXPECT_EQ(std::atof(strRead(m_strTarget, "Load", "CC")), 600.0) << "the project's centre distance wins";
}

namespace
{
// Another mark's design file with one metal-work load, never read so far.
class DesignFileRefreshTest : public DesignFileImportTest
{
protected:
    // The base SetUp has to run first: it creates the T1 truss whose state is changed below and
    // the job folder that receives T2's file.
    void SetUp() override
    {
        DesignFileImportTest::SetUp();
        CRTruss* pOther = pAdd(CGPoint(0, 2000), CGPoint(6000, 2000));
        pOther->m_strMark = pOther->m_strDesignName = "T2";
        const CString strFile = pOther->GetDesignFileName(m_doc.get());
        vWrite(strFile, "Dim", "State", "1");
        vWrite(strFile, "Load_Trans", "Mtlw_No", "1");
        vWrite(strFile, "Load_Trans", "Mtlw_1", "2001,1,L1,800,100");
        m_pTruss->m_nDesignState = 2;
        CreateDirectory("c:\\elsewhere", nullptr);
        m_aElsewhere.Add("c:\\elsewhere\\SRC.zqi");
        vWrite(m_aElsewhere[0], "Load", "CC", "600");
    }
    CStringArray m_aElsewhere;
};
} // namespace

TEST_F(DesignFileRefreshTest, PreparingTargetsReadsTheDesignResultsOfEveryNameAgainOnlyWhenATargetWasFound)
{
    struct Case
    {
        const char* pszName;
        const char* pszMark;
        bool bElsewhere;
        bool bRead;
    };
    // The case that reads the results must stay last. Once T2's metal work has been read it can be
    // found, and the check at the start of a following pass would fail.
    const Case aCases[] = {
        {"a source in the project's folder", "T1", false, false},
        {"no truss of the mark", "T9", true, false},
        {"a target found", "T1", true, true},
    };
    for (const Case& c : aCases)
    {
        // The entry is already in T2's file, yet the lookup returns null: it does not read the
        // file itself. A result after vPrepareTargets therefore comes from that call.
        ASSERT_EQ(m_doc->pFindMetalWork("T2"), nullptr) << c.pszName;
        CStringArray aMarks;
        aMarks.Add(c.pszMark);
        vSource("0,0", "600");
        CRDesignFileImport import(m_doc.get(), c.bElsewhere ? m_aElsewhere[0] : m_aSources[0],
                                  c.bElsewhere ? m_aElsewhere : m_aSources, m_aData);
        import.vPrepareTargets(aMarks);
        const auto* pRead = m_doc->pFindMetalWork("T2");
        EXPECT_EQ(pRead != nullptr, c.bRead) << c.pszName;
        if (pRead != nullptr)
            EXPECT_EQ(pRead->GetSize(), 1) << "the other mark's results, read again";
    }
}

TEST_F(DesignFileImportTest, RefreshingWithoutTheRewriteFlagOnlyReadsTheDesignStateAgain)
{
    vSource("0,0", "600");
    vWrite(m_aSources[0], "Dim", "State", "1");
    CRDesignFileImport import(m_doc.get(), m_aSources[0], m_aSources, m_aData);
    import.vImportGroup(true, m_aTrusses);
    // A value in the taken-over file that the truss itself would write otherwise.
    vWrite(m_strTarget, "Load", "CC", "777");
    // State and change flag are cleared after the import, so whatever the checks find next was set
    // by vRefreshTrusses.
    m_pTruss->m_nDesignState = 0;
    m_pTruss->m_anChangeState[0] = 0;
    import.vRefreshTrusses(m_aTrusses, false);
    // The file's "1" becomes 2 here as well, so the state is read with or without the rewrite
    // flag; the flag decides whether the truss is marked changed and its file written.
    EXPECT_EQ(m_pTruss->m_nDesignState, 2) << "the state the file reports";
    EXPECT_FALSE(m_pTruss->bIsChangedFlagSet());
    EXPECT_EQ(strRead(m_strTarget, "Load", "CC"), "777") << "the file is not written";
    import.vRefreshTrusses(m_aTrusses, true);
    EXPECT_TRUE(m_pTruss->bIsChangedFlagSet());
    EXPECT_EQ(std::atof(strRead(m_strTarget, "Load", "CC")), 600.0) << "written from the truss";
}
