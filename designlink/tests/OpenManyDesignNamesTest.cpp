// The open of a project with more design names than the profile cache holds
// at once: the files the open holds and those each truss holds for itself
// are read and written alike. A truss whose design is gone takes the
// project's records again.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "designlink/tests/CachedJobTest.h"
#include "designlink/tests/DesignLinkTrusses.h"
#include "kapdxf/ProfileExports.h"
#include "loads/RTimeCase.h"
#include "project/AppFlags.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "trussdata/RDeadLoad.h"
#include "trussdata/RDesignFileText.h"
#include "trussdata/RLiveLoad.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
class OpenManyDesignNames : public CachedJobTest
{
protected:
    OpenManyDesignNames() : CachedJobTest("big") {}

    struct SRow
    {
        const char* pszMark;
        const char* pszDesignName;
    };
    // A truss per row, 600 apart; those of mark "G" are one link group.
    std::vector<CRTruss*> aAddRows(const std::vector<SRow>& aRows)
    {
        std::vector<CRTruss*> aTrusses;
        for (const SRow& row : aRows)
        {
            const double x = 600.0 * double(aTrusses.size());
            aTrusses.push_back(pAddTestTruss(m_pDoc, row.pszMark, 0, 0, CGPoint(x, 0), CGPoint(x, 6000)));
            aTrusses.back()->m_strDesignName = row.pszDesignName;
            if (aTrusses.back()->m_strMark == "G")
                m_pDoc->pGetDesignLinks()->vSetGroup(aTrusses.back(), 0, 2);
        }
        return aTrusses;
    }
};
} // namespace

// 230 design names, more than the 200 files the cache holds: every truss
// takes its origin from its own design file, every file gets the key the
// design program is given in both directions, and none stays open.
TEST_F(OpenManyDesignNames, EveryTrussReadsAndWritesItsOwnDesignFile)
{
    constexpr int nNames = 230;
    std::vector<CRTruss*> aTrusses;
    for (int i = 0; i < nNames; ++i)
    {
        CString strMark;
        strMark.Format("T%d", i + 1);
        CRTruss* p = pAddTestTruss(m_pDoc, strMark, 0, 0, CGPoint(600.0 * i, 0), CGPoint(600.0 * i, 6000));
        // Every third file says origin mode 1, so that no truss can take
        // another's answer for its own.
        WritePrivateProfileString("Geo_ZOL", "Origin", i % 3 == 0 ? "1" : "0", p->GetDesignFileName(m_pDoc));
        aTrusses.push_back(p);
    }

    m_pDoc->vAfterOpen();

    for (int i = 0; i < nNames; ++i)
    {
        SCOPED_TRACE(i + 1);
        const CString strFile = aTrusses[i]->GetDesignFileName(m_pDoc);
        EXPECT_EQ(aTrusses[i]->m_nOriginMode, i % 3 == 0 ? 1 : 0);
        EXPECT_EQ(int(GetPrivateProfileInt("Tralvek", "LMTrimmer", -1, strFile)), 0) << "on disk after the open";
        EXPECT_FALSE(bIsProfileOpenInCache(strFile));
    }
}

// Past the files the open holds, trusses that share a design file, one
// after another or with others between them: each reads its origin from the
// file, which is written on disk once the open is done and stays open for
// none of them.
TEST_F(OpenManyDesignNames, TrussesSharingAFileTheOpenDoesNotHoldReadAndWriteIt)
{
    constexpr int nFiller = 200;
    for (int i = 0; i < nFiller; ++i)
    {
        CString strMark;
        strMark.Format("F%d", i + 1);
        pAddTestTruss(m_pDoc, strMark, 0, 0, CGPoint(600.0 * i, 0), CGPoint(600.0 * i, 6000));
    }
    // S1 three times in a row, S2 and S3 taking turns, S1 once more at the end.
    const char* aMarks[] = {"S1", "S1", "S1", "S2", "S3", "S2", "S3", "S1"};
    std::vector<CRTruss*> aShared;
    for (const char* pszMark : aMarks)
        aShared.push_back(pAddTestTruss(m_pDoc, pszMark, 0, 0, CGPoint(600.0 * (nFiller + aShared.size()), 0),
                                        CGPoint(600.0 * (nFiller + aShared.size()), 6000)));
    auto nOrigin = [](const CString& strMark) { return strMark == "S2" ? 0 : 1; };
    for (CRTruss* p : aShared)
        WritePrivateProfileString("Geo_ZOL", "Origin", nOrigin(p->m_strMark) == 1 ? "1" : "0",
                                  p->GetDesignFileName(m_pDoc));

    m_pDoc->vAfterOpen();

    for (size_t i = 0; i < aShared.size(); ++i)
    {
        SCOPED_TRACE(aMarks[i]);
        const CString strFile = aShared[i]->GetDesignFileName(m_pDoc);
        EXPECT_EQ(aShared[i]->m_nOriginMode, nOrigin(aShared[i]->m_strMark));
        EXPECT_EQ(int(GetPrivateProfileInt("Tralvek", "LMTrimmer", -1, strFile)), 0) << "on disk after the open";
        EXPECT_FALSE(bIsProfileOpenInCache(strFile));
    }
}

// A truss outside the main array, one of the house's basic trusses, takes
// the origin its own design file gives once the open has brought the file
// up to date: nothing else reads it for such a truss.
TEST_F(OpenManyDesignNames, ABasicTrussTakesTheOriginOfItsOwnFile)
{
    const struct
    {
        const char* pszMark;
        const char* pszOrigin;
        int nMode;
    } cases[] = {{"B1", "1", 1}, {"B2", "0", 0}, {"B3", "1", 1}};
    std::vector<std::unique_ptr<CRTruss>> aBasic;
    for (const auto& c : cases)
    {
        aBasic.push_back(std::make_unique<CRTruss>(m_pDoc, nGetFlatTypeIndex(0, 0)));
        CRTruss& truss = *aBasic.back();
        truss.m_strMark = truss.m_strDesignName = c.pszMark;
        const double x = 600.0 * double(aBasic.size());
        truss.m_Pnt[0] = CGPoint(x, 0);
        truss.m_Pnt[1] = CGPoint(x, 6000);
        truss.m_nOriginMode = 1 - c.nMode;
        m_pDoc->pGetBasicTrussAr()->Add(&truss);
        WritePrivateProfileString("Geo_ZOL", "Origin", c.pszOrigin, truss.GetDesignFileName(m_pDoc));
    }

    m_pDoc->vAfterOpen();

    for (size_t i = 0; i < aBasic.size(); ++i)
        EXPECT_EQ(aBasic[i]->m_nOriginMode, cases[i].nMode) << cases[i].pszMark;
    m_pDoc->pGetBasicTrussAr()->RemoveAll();
}

// A truss whose records were emptied for a design that is no longer there
// takes the project's default records again when the project opens, and the
// project counts as changed; a truss with loads of its own, or with its
// design file still there, keeps what it has. With the profile cache on, the
// open holds every design name's file and so makes the missing ones empty
// before it looks: those are no design either.
TEST_F(OpenManyDesignNames, ATrussWhoseDesignFileIsGoneTakesTheProjectsRecordsAgain)
{
    CRTruss* pGone = pAddTestTruss(m_pDoc, "G1", 0, 0, CGPoint(0, 0), CGPoint(0, 6000));
    CRTruss* pOwn = pAddTestTruss(m_pDoc, "O1", 0, 0, CGPoint(600, 0), CGPoint(600, 6000));
    CRTruss* pDesigned = pAddTestTruss(m_pDoc, "D1", 0, 0, CGPoint(1200, 0), CGPoint(1200, 6000));
    const double dDefault = m_pDoc->pGetDeadLoad()->dGetLoad(0);
    ASSERT_NE(dDefault, 500.0);
    for (const int nCache : {1, 0})
    {
        SCOPED_TRACE(nCache);
        pGone->vClearRecords();
        DeleteFile(pGone->GetDesignFileName(m_pDoc));
        pOwn->m_DeadLoad.vSetLoad(0, 500.0);
        DeleteFile(pOwn->GetDesignFileName(m_pDoc));
        pDesigned->vClearRecords();
        WritePrivateProfileString("Dim", "State", "1", pDesigned->GetDesignFileName(m_pDoc));
        m_pDoc->SetModifiedFlag(FALSE);
        CRTestFlags::pOfWindow(m_pMain)->vSet(43, nCache);

        m_pDoc->vAfterOpen();

        ASSERT_TRUE(pGone->m_DeadLoad.bHasItem(0));
        EXPECT_EQ(pGone->m_DeadLoad.dGetLoad(0), dDefault);
        EXPECT_EQ(pOwn->m_DeadLoad.dGetLoad(0), 500.0);
        EXPECT_FALSE(pDesigned->m_DeadLoad.bHasItem(0)) << "its design file speaks for it";
        EXPECT_TRUE(m_pDoc->IsModified());
    }
}

// The open marks the project changed only where a truss whose design is gone
// takes other records than it holds: one that holds the project's already
// leaves the project as it was, cache on or off.
TEST_F(OpenManyDesignNames, OnlyATrussThatTakesOtherRecordsMarksTheProjectChanged)
{
    // A project without a roof load: a truss holding its records has none
    // either, and so is one the open gives the project's records again.
    CRDeadLoad& project = *m_pDoc->pGetDeadLoad();
    project.vRemoveAll();
    project.vAddItem(1, 2, 300.0, 1.2);
    CRTruss* pTruss = pAddTestTruss(m_pDoc, "G1", 0, 0, CGPoint(0, 0), CGPoint(0, 6000));
    DeleteFile(pTruss->GetDesignFileName(m_pDoc));
    const struct
    {
        const char* pszName;
        bool bOwnLiveLoad;
    } aRows[] = {{"the project's records", false}, {"a live load of its own", true}};
    for (const int nCache : {1, 0})
        for (const auto& row : aRows)
        {
            SCOPED_TRACE(testing::Message() << row.pszName << ", cache " << nCache);
            pTruss->vApplyDocumentDefaults(m_pDoc, true);
            ASSERT_GT(pTruss->m_LiveLoad.nGetCount(), 0);
            const int nCase = pTruss->m_LiveLoad.nGetCaseAt(0);
            const double dProject = pTruss->m_LiveLoad.dGetLoad(nCase);
            if (row.bOwnLiveLoad)
                pTruss->m_LiveLoad.vSetLoad(nCase, dProject + 2.5);
            m_pDoc->SetModifiedFlag(FALSE);
            CRTestFlags::pOfWindow(m_pMain)->vSet(43, nCache);

            m_pDoc->vAfterOpen();

            EXPECT_EQ(pTruss->m_LiveLoad.dGetLoad(nCase), dProject);
            EXPECT_EQ(pTruss->m_DeadLoad.dGetLoad(1), 300.0);
            EXPECT_EQ(m_pDoc->IsModified() != FALSE, row.bOwnLiveLoad);
        }
}

// A house whose trusses share design files, one after another or with
// another mark between them, and whose files each say other values:
// opened with the profile cache, where the trusses of a mark read their
// file back through what the one before read, every truss reads what it
// reads without the cache, and the open leaves the same design files.
TEST_F(OpenManyDesignNames, TrussesSharingAFileReadItAsWithoutTheCache)
{
    const char* aMarks[] = {"A", "A", "A", "B", "A", "C", "C", "D"};
    const std::map<std::string, const char*> widths = {{"A", "450"}, {"B", "500"}, {"C", "550"}, {"D", "650"}};
    const std::map<std::string, const char*> winds = {{"A", "10"}, {"B", "20"}, {"C", "30"}, {"D", "40"}};
    for (size_t i = 0; i < std::size(aMarks); ++i)
    {
        const std::string strMark = aMarks[i];
        CRTruss* p =
            pAddTestTruss(m_pDoc, aMarks[i], 0, 0, CGPoint(600.0 * double(i), 0), CGPoint(600.0 * double(i), 6000));
        // Each file as the program writes it, then given values of its own.
        p->vWriteDesignFile(m_pDoc, 1, 0, 0);
        const CString strFile = p->GetDesignFileName(m_pDoc);
        WritePrivateProfileString("Code", "InsideWindVal", winds.at(strMark), strFile);
        WritePrivateProfileString("Ladder", "Width", widths.at(strMark), strFile);
        WritePrivateProfileString("Ladder", "Grade", ("G" + strMark).c_str(), strFile);
        // C's file has no height: its reads take the truss's own.
        if (strMark != "C")
            WritePrivateProfileString("Ladder", "Height", "97", strFile);
    }
    const CString strProject = "D:\\jobs\\big\\big.kqp";
    ASSERT_TRUE(m_pDoc->CDocument::OnSaveDocument(strProject));
    const std::filesystem::path folder = DrivePath("d/jobs/big");
    std::map<std::filesystem::path, std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        before[entry.path()] = ReadHostFile(entry.path());

    struct SOpened
    {
        std::vector<BYTE> aTrusses;
        std::vector<double> aWidths;
        std::vector<double> aWinds;
        std::map<std::string, std::string> files;
    };
    auto open = [&](int nCache) {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::remove(entry.path());
        for (const auto& [path, strBytes] : before)
            WriteHostFile(path, strBytes);
        CRTestFlags::pOfWindow(m_pMain)->vSet(43, nCache);
        CKapDoc back;
        SOpened opened;
        EXPECT_TRUE(back.CDocument::OnOpenDocument(strProject));
        back.SetPathName(strProject, FALSE);
        back.vAfterOpen();
        for (INT_PTR i = 0; i < back.pGetTrussAr()->GetSize(); ++i)
        {
            opened.aWidths.push_back(back.pGetTrussAr()->pGetTruss(i)->dGetSpacing());
            opened.aWinds.push_back(back.pGetTrussAr()->pGetTruss(i)->m_aLoadValues[0]);
        }
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar.m_pDocument = &back;
            back.pGetTrussAr()->Serialize(ar);
            ar.Close();
        }
        opened.aTrusses.resize(size_t(file.GetLength()));
        file.SeekToBegin();
        file.Read(opened.aTrusses.data(), UINT(opened.aTrusses.size()));
        for (const auto& [strMark, pszWidth] : widths)
            opened.files[strMark] = ReadHostFile(folder / (strMark + ".zqi"));
        return opened;
    };
    const SOpened plain = open(0);
    const SOpened cached = open(1);
    ASSERT_EQ(plain.aWidths.size(), std::size(aMarks));
    for (size_t i = 0; i < std::size(aMarks); ++i)
    {
        EXPECT_EQ(plain.aWidths[i], atof(widths.at(aMarks[i]))) << i << " " << aMarks[i];
        EXPECT_EQ(plain.aWinds[i], atof(winds.at(aMarks[i]))) << i << " " << aMarks[i];
    }
    EXPECT_EQ(cached.aWidths, plain.aWidths);
    EXPECT_EQ(cached.aWinds, plain.aWinds);
    EXPECT_TRUE(cached.aTrusses == plain.aTrusses) << "the trusses as stored";
    for (const auto& [strMark, strBytes] : plain.files)
        EXPECT_NE(strBytes.find("Width="), std::string::npos) << strMark;
    EXPECT_TRUE(cached.files == plain.files) << "the design files the open leaves";
}

// A house of marks sharing design files, one between another's trusses, one
// without a file, one whose file has no state, one without a design name of
// its own beside one whose design has variants until the open's time cases
// are made anew, two of a link group of which one still has the name of
// another group's file, and last one whose file gives another design code,
// which the open's read-back takes and which sets the design states back:
// after the open, every truss has the design state and the own-values
// records its own read of its files gives, the profile cache on or off.
TEST_F(OpenManyDesignNames, EveryTrussHasTheDesignStateItsOwnReadGivesAfterTheOpen)
{
    const bool bHoist = CRAppFlags::pInstance()->bGet(22);
    CRAppFlags::pInstance()->vSet(22, true);
    m_pDoc->vSetTrussListFlag(true);
    const std::vector<CRTruss*> aTrusses = aAddRows({{"A", "A"}, {"A", "A"}, {"C", "C"}, {"A", "A"}, {"B", "B"},
                                                     {"C", "C"}, {"D", "D"}, {"V", ""}, {"V", "V"}, {"V", ""},
                                                     {"E", "E"}, {"G", "Ga"}, {"G", "Gb"}, {"A", "A"}, {"F", "F"}});
    const std::map<std::string, const char*> states = {{"A", "1"},   {"C", "2"},   {"V", "1"},  {"V_0", "2"},
                                                       {"V_1", "1"}, {"E", "0"},   {"Ga", "1"}, {"Gb", "2"},
                                                       {"F", "2"}};
    const CString strCodeSection = strDesignText(62676);
    const short nCode = m_pDoc->eDesignCode;
    CString strOtherCode;
    strOtherCode.Format("%d", nCode == 1 ? 2 : 1);
    auto vWriteFiles = [&] {
        for (const char* pszName : {"A", "B", "C", "D", "E", "F", "Ga", "Gb", "V", "V_0", "V_1"})
            DeleteFile(m_pDoc->strGetZqiPath(pszName));
        for (CRTruss* p : aTrusses)
            if (p->m_strMark != "B")
                p->vWriteDesignFile(m_pDoc, 1, 0, 0);
        for (const auto& [strName, pszState] : states)
            WritePrivateProfileString("Dim", "State", pszState, m_pDoc->strGetZqiPath(strName.c_str()));
        WritePrivateProfileString("Dim", nullptr, nullptr, m_pDoc->strGetZqiPath("D"));
        WritePrivateProfileString(strCodeSection, strCodeSection, strOtherCode, m_pDoc->strGetZqiPath("F"));
    };
    const auto strStateOf = [](const CRTruss& t) {
        return std::to_string(t.m_nDesignState) + (t.m_DeadLoad.m_bOwnValues ? "d" : "") +
               (t.m_LiveLoad.m_bOwnValues ? "l" : "") + (t.m_Bracing.m_bOwnValues ? "b" : "") +
               (t.m_Dimensions.m_bOwnValues ? "m" : "") + " ";
    };
    for (const int nCache : {1, 0})
    {
        SCOPED_TRACE(nCache);
        m_pDoc->vSetDesignCode(nCode);
        vWriteFiles();
        // The variants' lift; the open makes the time cases anew from the
        // project's hoist loads, which have none.
        auto* pCase = new CRTimeCase;
        pCase->m_aLoaded.Add(aTrusses[8]);
        m_pDoc->pGetTimeCaseAr()->Add(pCase);
        CStringArray aFiles;
        aTrusses[8]->GetDesignFileName(m_pDoc, &aFiles);
        ASSERT_EQ(aFiles.GetSize(), 3);
        CRTestFlags::pOfWindow(m_pMain)->vSet(43, nCache);

        m_pDoc->vAfterOpen();

        EXPECT_NE(m_pDoc->eDesignCode, nCode) << "F's code is taken";
        std::string strOpened, strAlone;
        for (CRTruss* p : aTrusses)
        {
            strOpened += strStateOf(*p);
            p->vReadDesignState(m_pDoc);
            strAlone += strStateOf(*p);
        }
        EXPECT_EQ(strOpened, strAlone);
    }
    m_pDoc->pGetTimeCaseAr()->vDeleteAll();
    CRAppFlags::pInstance()->vSet(22, bHoist);
}

// The passes of a design run's start, of a save into a new folder and of a
// model update under the hoist design's time cases read every truss's state
// at once: each truss has what its own read of its files gives, and a pass
// sees what another program wrote before it (marks sharing files with
// another mark between them, a file with no state, a truss with no file, a
// link group's trusses of two files).
TEST_F(OpenManyDesignNames, EachPassOverEveryTrussGivesTheStatesOwnReadsGiveAndSeesTheWritesBeforeIt)
{
    const std::vector<CRTruss*> aTrusses = aAddRows(
        {{"A", "A"}, {"C", "C"}, {"A", "A"}, {"B", "B"}, {"C", "C"}, {"D", "D"}, {"G", "Ga"}, {"G", "Gb"}, {"A", "A"}});
    const std::filesystem::path folder = DrivePath("d/jobs/big");
    const auto vWriteStates = [&](const char* pszA, const char* pszC, const char* pszGa) {
        WriteHostFile(folder / "A.zqi", std::string("[Dim]\r\nState=") + pszA + "\r\n");
        WriteHostFile(folder / "C.zqi", std::string("[Dim]\r\nState=") + pszC + "\r\n");
        WriteHostFile(folder / "D.zqi", "[General]\r\nDepth=200\r\n");
        WriteHostFile(folder / "Ga.zqi", std::string("[Dim]\r\nState=") + pszGa + "\r\n");
        WriteHostFile(folder / "Gb.zqi", "[Dim]\r\nState=2\r\n");
    };
    const auto strStates = [&] {
        std::string str;
        for (const CRTruss* p : aTrusses)
            str += std::to_string(p->m_nDesignState) + (p->m_DeadLoad.m_bOwnValues ? "d " : " ");
        return str;
    };
    const auto strAlone = [&] {
        for (CRTruss* p : aTrusses)
            p->vReadDesignState(m_pDoc);
        return strStates();
    };
    const struct
    {
        const char* pszPass;
        std::function<void()> fnPass;
    } aPasses[] = {
        {"a design run's start", [&] { m_pDoc->vPrepareDesignRun(); }},
        {"a save's refresh", [&] { m_pDoc->vRefreshAfterMove(CStringArray()); }},
        // With the hoist design's time cases, an update that keeps them.
        {"a model update", [&] { m_pDoc->vUpdateModel(0x01); }},
    };
    const bool bHoist = CRAppFlags::pInstance()->bGet(22);
    CRAppFlags::pInstance()->vSet(22, true);
    m_pDoc->vSetTrussListFlag(true);
    m_pDoc->pGetTimeCaseAr()->Add(new CRTimeCase);
    const char* const aaStates[][3] = {{"1", "2", "0"}, {"2", "0", "1"}, {"0", "1", "2"}};
    for (const int nCache : {1, 0})
        for (const auto& pass : aPasses)
        {
            SCOPED_TRACE(testing::Message() << pass.pszPass << ", cache " << nCache);
            CRTestFlags::pOfWindow(m_pMain)->vSet(43, nCache);
            for (const auto& aStates : aaStates)
            {
                vWriteStates(aStates[0], aStates[1], aStates[2]);
                for (CRTruss* p : aTrusses)
                    p->m_nDesignState = 9;
                pass.fnPass();
                const std::string strPassed = strStates();
                EXPECT_EQ(strPassed, strAlone()) << aStates[0] << aStates[1] << aStates[2];
                // A file's state n is the truss's state n + 1.
                for (size_t i = 0; i < aTrusses.size(); ++i)
                {
                    const std::string strName(aTrusses[i]->m_strDesignName.GetString());
                    const char* pszState = strName == "A"    ? aStates[0]
                                           : strName == "C"  ? aStates[1]
                                           : strName == "Ga" ? aStates[2]
                                           : strName == "Gb" ? "2"
                                                             : nullptr;
                    if (pszState != nullptr)
                        EXPECT_EQ(aTrusses[i]->m_nDesignState, atoi(pszState) + 1) << i << " " << strName;
                }
            }
        }
    EXPECT_TRUE(m_pDoc->bHasTimeCases()) << "the update kept them";
    m_pDoc->pGetTimeCaseAr()->vDeleteAll();
    CRAppFlags::pInstance()->vSet(22, bHoist);
}
