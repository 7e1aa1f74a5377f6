// The names of a truss's files in the project folders, and the design state
// read from them.
#include "DesignFileTestSupport.h"

#include "trussedit/RDesignLinks.h"
#include "project/AppFlags.h"
#include "loads/RTimeCase.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/tests/KvMappedChange.h"
#include "trussdata/RDesignState.h"
#include "app/ProjectFileHead.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "truss/TrussAr.h"
#include "trussdata/RExchangeSections.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace {

using DesignFileNamesTest = DesignFileTest;

// The job folder of a project keeps the letter case it likes; Windows paths
// compare without it.
#define EXPECT_SAME_PATH(a, b) EXPECT_EQ(CString(a).CompareNoCase(b), 0) << (LPCTSTR)CString(a)

// In hoist design mode a lifting time case that loads the truss gives it two
// design variants beside its own file: T1, T1_0 (without the moving load)
// and T1_1. The truss joins the project; the answer is the mode's old flag.
bool bAddLiftCase(CKapDoc& doc, CRTruss& truss, CRTimeCase*& pCase)
{
    const bool bFlag = CRAppFlags::pInstance()->bGet(22);
    CRAppFlags::pInstance()->vSet(22, true);
    doc.vSetTrussListFlag(true);
    doc.pGetTrussAr()->Add(&truss);
    pCase = new CRTimeCase;
    pCase->m_aLoaded.Add(&truss);
    doc.pGetTimeCaseAr()->Add(pCase);
    return bFlag;
}

TEST_F(DesignFileNamesTest, ATrussAloneIsNamedAfterItsMark)
{
    CKapDoc doc;
    doc.SetPathName("C:\\Jobs\\A\\house.kqp", FALSE);
    EXPECT_SAME_PATH(m_truss.GetDesignFileName(&doc), CString("C:\\Jobs\\A\\T1.zqi"));
    EXPECT_SAME_PATH(m_truss.GetMarkDesignFileName(&doc), CString("C:\\Jobs\\A\\T1.zqi"));
    EXPECT_EQ(m_truss.GetDesignFilePath(&doc), CString("C:\\Jobs\\A\\T1.ZQP"));
    CStringArray aFiles;
    aFiles.Add("left over");
    m_truss.GetDesignFileName(&doc, &aFiles);
    ASSERT_EQ(aFiles.GetSize(), 1);
    EXPECT_SAME_PATH(aFiles[0], CString("C:\\Jobs\\A\\T1.zqi"));

    CKapDoc unsaved;
    EXPECT_EQ(m_truss.GetDesignFilePath(&unsaved), CString());
    vSetForcedDoc(nullptr);
    EXPECT_EQ(m_truss.GetDesignFileName(), CString());
}

// Asked in a row, a truss's main design file follows each rename of the
// truss and each change of the job folder, letter for letter; the job's
// common design file follows the folder.
TEST_F(DesignFileNamesTest, TheMainDesignFileFollowsTheNameAndTheJobFolderAskedInARow)
{
    CKapDoc doc;
    const struct
    {
        const char* pszFolder;
        const char* pszName;
        const char* pszPath;
    } aSteps[] = {
        {"C:\\Jobs\\A", "T1", "C:\\Jobs\\A\\T1.zqi"},
        {"C:\\Jobs\\A", "T1", "C:\\Jobs\\A\\T1.zqi"},
        {"C:\\Jobs\\A", "T2", "C:\\Jobs\\A\\T2.zqi"},
        {"C:\\Jobs\\B", "T2", "C:\\Jobs\\B\\T2.zqi"},
        {"c:\\jobs\\b", "T2", "c:\\jobs\\b\\T2.zqi"},
        {"c:\\jobs\\b", "t2", "c:\\jobs\\b\\t2.zqi"},
        {"C:\\Jobs\\A", "T1", "C:\\Jobs\\A\\T1.zqi"},
    };
    for (const auto& step : aSteps)
    {
        doc.m_strJobFolder = step.pszFolder;
        m_truss.m_strMark = m_truss.m_strDesignName = step.pszName;
        EXPECT_EQ(m_truss.GetDesignFileName(&doc), CString(step.pszPath)) << step.pszPath;
        EXPECT_EQ(strGetExchangeCommonFile(&doc), CString(step.pszFolder) + "\\general.zqi") << step.pszPath;
    }
}

TEST_F(DesignFileNamesTest, LinkGroupsGiveLettersAndVariantsNumbers)
{
    CRTruss second;
    second.m_strMark = second.m_strDesignName = "T1";
    CRDesignLinks* pLinks = m_doc.pGetDesignLinks();
    pLinks->vSetGroup(&m_truss, 0, 2);
    pLinks->vSetGroup(&second, 1, 2);
    EXPECT_SAME_PATH(m_truss.GetDesignFileName(&m_doc), File("T1a"));
    EXPECT_SAME_PATH(second.GetDesignFileName(&m_doc), File("T1b"));
    // The files of a member's design names are its design name's, though
    // the group's letter names the main one.
    CStringArray aFiles;
    EXPECT_SAME_PATH(second.GetDesignFileName(&m_doc, &aFiles), File("T1b"));
    ASSERT_EQ(aFiles.GetSize(), 1);
    EXPECT_SAME_PATH(aFiles[0], File("T1"));
    // The mark's own file stays the mark's.
    EXPECT_SAME_PATH(second.GetMarkDesignFileName(&m_doc), File("T1"));
    pLinks->m_nCurVariant = 2;
    EXPECT_SAME_PATH(second.GetDesignFileName(&m_doc), File("T1b_2"));
    pLinks->m_nCurVariant = -1;
    pLinks->vRemoveAll();
    EXPECT_SAME_PATH(second.GetDesignFileName(&m_doc), File("T1"));
}

TEST_F(DesignFileNamesTest, TemporaryDataFilesAndTypeCode)
{
    CStringArray aFiles;
    m_truss.vGetTempDataFiles(&m_doc, aFiles);
    ASSERT_EQ(aFiles.GetSize(), 1);
    EXPECT_EQ(aFiles[0], CString("D:\\jobs\\house\\tmp\\T1.dat"));
    m_truss.m_strDesignName.Empty();
    m_truss.vGetTempDataFiles(&m_doc, aFiles);
    EXPECT_EQ(aFiles.GetSize(), 0);

    m_truss.m_Type = CRTrussType(5, 10);
    EXPECT_EQ(m_truss.GetTypeCode(), CString("5,10"));
    m_truss.m_Type = CRTrussType(0, 1);
    EXPECT_EQ(m_truss.GetTypeCode(), CString("0,1"));
}

TEST_F(DesignFileNamesTest, SupportSectionAndDesignKeys)
{
    WriteDesignFile("[Dim]\r\nState=1\r\n");
    m_truss.vWriteSupportSection(File());
    EXPECT_EQ(Key("Support", "SupportHeightLeft"), CString("0.000000"));
    EXPECT_EQ(Key("Support", "SupportTypeRight"), CString("0"));
    m_truss.m_nSupportType[0] = 3;
    m_truss.m_dSupportHeight[1] = 2400.5;
    m_truss.vWriteSupportSection(File());
    EXPECT_EQ(Key("Support", "SupportTypeLeft"), CString("3"));
    EXPECT_EQ(Key("Support", "SupportHeightRight"), CString("2400.500000"));

    m_truss.vWriteDesignKey("Dim", "State", "0", &m_doc);
    EXPECT_EQ(Key("Dim", "State"), CString("0"));
    // A truss that was never designed gets no design file from a key.
    CRTruss other;
    other.m_strMark = other.m_strDesignName = "T2";
    other.vWriteDesignKey("Dim", "State", "0", &m_doc);
    EXPECT_FALSE(std::filesystem::exists(Host("T2.zqi")));
}

TEST_F(DesignFileNamesTest, HeightOrSpanAndDesignDepth)
{
    m_truss.m_Type = CRTrussType(1, 0);
    EXPECT_EQ(m_truss.nGetHeightOrSpan(), -1);
    WriteDesignFile("[GEO_ZOL]\r\nHeight=2400.7\r\n");
    EXPECT_EQ(m_truss.nGetHeightOrSpan(), 2400);
    m_truss.m_Type = CRTrussType(2, 0);
    m_truss.m_OuterSupportPnt[1] = CGPoint(3599.9, 0.0, 0.0);
    EXPECT_EQ(m_truss.nGetHeightOrSpan(), 3599);

    m_truss.m_Dimensions.vRemoveAll();
    m_truss.m_Dimensions.vAddEntry(0, 1, 0, "", -1, 0, "");
    m_truss.m_Dimensions.vAddEntry(7, 2, 120, "", -1, 0, "");
    m_truss.m_nDesignState = 2;
    EXPECT_DOUBLE_EQ(m_truss.dGetDesignDim(&m_doc), 120.0);
    m_truss.m_Dimensions.vSetDim(7, 0);
    EXPECT_DOUBLE_EQ(m_truss.dGetDesignDim(&m_doc), double(m_doc.pGetDimensions()->nGetDim(0)));
}

TEST_F(DesignFileNamesTest, WithoutADeadLoadOfLoadNumberZeroTheTrussHasNoDeadLoadEntry)
{
    struct Case
    {
        const char* pszName;
        std::vector<int> aLoadNumbers;
        bool bNoEntry;
    } aCases[] = {
        {"no dead loads", {}, true},
        {"loads numbered 1 and 2 only", {1, 2}, true},
        {"load number 0 among others", {2, 0}, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_truss.m_DeadLoad.vRemoveAll();
        for (int n : c.aLoadNumbers)
            m_truss.m_DeadLoad.vAddItem(n, 1, 0.5, 1.0);
        EXPECT_EQ(m_truss.bNoDeadLoadEntry(), c.bNoEntry);
    }
}

TEST_F(DesignFileNamesTest, ADesignKeyGoesIntoEveryDesignFileOfTheTruss)
{
    CRTimeCase* pCase = nullptr;
    const bool bFlag = bAddLiftCase(m_doc, m_truss, pCase);
    for (const char* pszName : {"T1", "T1_0", "T1_1"})
        WriteDesignFile("[Dim]\r\nState=1\r\n", pszName);
    m_truss.vWriteDesignKey("Dim", "Kept", "7", &m_doc);
    for (const char* pszName : {"T1", "T1_0", "T1_1"})
        EXPECT_EQ(Key("Dim", "Kept", pszName), CString("7")) << pszName;

    // Without the time case the truss has its one file.
    m_doc.pGetTimeCaseAr()->RemoveAll();
    delete pCase;
    m_truss.vWriteDesignKey("Dim", "Single", "8", &m_doc);
    EXPECT_EQ(Key("Dim", "Single", "T1"), CString("8"));
    EXPECT_EQ(Key("Dim", "Single", "T1_1"), CString("<none>"));
    m_doc.pGetTrussAr()->RemoveAll();
    CRAppFlags::pInstance()->vSet(22, bFlag);
}

TEST_F(DesignFileNamesTest, DesignMirrorToggles)
{
    WriteDesignFile("[Dim]\r\nState=1\r\n");
    m_truss.vReadDesignState(&m_doc);
    m_truss.m_bTransferChamfer = 0;
    m_truss.m_nStoredChamfer = -1;
    m_truss.vToggleDesignMirror();
    EXPECT_EQ(m_truss.m_nStoredChamfer, 1);
    // From not set: no design is lost.
    EXPECT_EQ(m_truss.m_nDesignState, 2);
    m_truss.vToggleDesignMirror();
    EXPECT_EQ(m_truss.m_nStoredChamfer, 0);
    EXPECT_EQ(m_truss.m_nDesignState, 1);
}

// A truss with a lifting time case has several design names: one design
// file each, and result data for every one but the first, which is the
// group's own file.
// What the reads find after each of the program's writes, read twice each,
// the files made anew first: inside a read and state burst, or each alone.
std::vector<std::string> aReadAfterEachWrite(bool bBurst, const std::function<void()>& fnMakeFiles,
                                             const std::vector<std::function<void()>>& aWrites,
                                             const std::function<std::string()>& fnRead)
{
    fnMakeFiles();
    std::optional<KvProfileReadBurst> reads;
    std::optional<CRDesignStateBurst> states;
    if (bBurst)
    {
        reads.emplace();
        states.emplace();
    }
    std::vector<std::string> aFound;
    for (const auto& fnWrite : aWrites)
    {
        fnWrite();
        aFound.push_back(fnRead());
        aFound.push_back(fnRead());
    }
    return aFound;
}

TEST_F(DesignFileNamesTest, SeveralDesignNamesGiveAFileEachAndDataForAllButTheFirst)
{
    CRTimeCase* pCase = nullptr;
    const bool bFlag = bAddLiftCase(m_doc, m_truss, pCase);

    CStringArray aFiles;
    m_truss.GetDesignFileName(&m_doc, &aFiles);
    ASSERT_EQ(aFiles.GetSize(), 3);
    EXPECT_SAME_PATH(aFiles[0], File("T1"));
    EXPECT_SAME_PATH(aFiles[1], File("T1_0"));
    EXPECT_SAME_PATH(aFiles[2], File("T1_1"));
    m_truss.vGetTempDataFiles(&m_doc, aFiles);
    ASSERT_EQ(aFiles.GetSize(), 2);
    EXPECT_EQ(aFiles[0], CString("D:\\jobs\\house\\tmp\\T1_0.dat"));
    EXPECT_EQ(aFiles[1], CString("D:\\jobs\\house\\tmp\\T1_1.dat"));

    m_doc.pGetTimeCaseAr()->RemoveAll();
    delete pCase;
    m_doc.pGetTrussAr()->RemoveAll();
    CRAppFlags::pInstance()->vSet(22, bFlag);
}

// With design variants the state is the variants' files', not the first
// file's: one needing a design makes the member need it, else one that
// failed its checks makes it failed; without its own file it has none.
TEST_F(DesignFileNamesTest, TheDesignStateOfAMemberWithVariantsIsTheirFilesState)
{
    CRTimeCase* pCase = nullptr;
    const bool bFlag = bAddLiftCase(m_doc, m_truss, pCase);
    struct Case
    {
        const char* pszOwn;
        const char* pszFirst;
        const char* pszSecond;
        short nState;
    } cases[] = {
        {"1", "1", "1", 2}, {"1", "2", "1", 3}, {"2", "0", "2", 1}, {"0", "1", "1", 2}, {nullptr, "0", "0", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.pszOwn ? c.pszOwn : "none") << c.pszFirst << c.pszSecond);
        std::filesystem::remove(Host("T1.zqi"));
        if (c.pszOwn != nullptr)
            WriteDesignFile(std::string("[Dim]\r\nState=") + c.pszOwn + "\r\n");
        WriteDesignFile(std::string("[Dim]\r\nState=") + c.pszFirst + "\r\n", "T1_0");
        WriteDesignFile(std::string("[Dim]\r\nState=") + c.pszSecond + "\r\n", "T1_1");
        m_truss.vReadDesignState(&m_doc);
        EXPECT_EQ(m_truss.m_nDesignState, c.nState);
    }

    m_doc.pGetTimeCaseAr()->RemoveAll();
    delete pCase;
    m_doc.pGetTrussAr()->RemoveAll();
    CRAppFlags::pInstance()->vSet(22, bFlag);
}

// A burst holds each file's state until this program changes that file: a
// house of marks sharing files, one without a file and a member with design
// variants, read over and over between the program's writes, read in a
// burst as each truss's read alone reads it, each file changed (made,
// written, deleted) found at once and the others taken as first read.
TEST_F(DesignFileNamesTest, InABurstEachTrussReadsTheStateItsOwnReadWouldAfterEachWriteOfTheProgram)
{
    CRTimeCase* pCase = nullptr;
    const bool bFlag = bAddLiftCase(m_doc, m_truss, pCase);
    std::vector<std::unique_ptr<CRTruss>> aTrusses;
    for (const char* pszMark : {"M1", "M2", "M1", "M3", "M2", "M1"})
    {
        aTrusses.push_back(std::make_unique<CRTruss>());
        aTrusses.back()->m_strMark = aTrusses.back()->m_strDesignName = pszMark;
    }
    const auto strStates = [&] {
        std::string str;
        for (CRTruss* pTruss : {aTrusses[0].get(), &m_truss, aTrusses[1].get(), aTrusses[2].get(), aTrusses[3].get(),
                                &m_truss, aTrusses[4].get(), aTrusses[5].get()})
        {
            pTruss->m_nDesignState = 9;
            pTruss->vReadDesignState(&m_doc);
            str += std::to_string(pTruss->m_nDesignState) + " ";
        }
        return str;
    };
    // The program's writes between the reads, and what each read found.
    const std::vector<std::function<void()>> aWrites = {
        [] {},
        [] { bWriteProfileString("Dim", "State", "0", File("M1")); },
        [] { bWriteProfileString("Dim", "State", "2", File("M3")); },
        [] { bWriteProfileString("Dim", "State", "0", File("T1_1")); },
        [] { bWriteProfileString("Dim", "State", "1", File("T1_1")); },
        [] { DeleteFile(File("M2")); },
        [] { bWriteProfileString("Dim", "State", "2", File("T1_0")); },
    };
    const auto fnMakeFiles = [&] {
        for (const char* pszName : {"M1", "M2", "T1", "T1_0", "T1_1", "M3"})
            std::filesystem::remove(Host(std::string(pszName) + ".zqi"));
        WriteDesignFile("[Dim]\r\nState=1\r\n", "M1");
        WriteDesignFile("[Dim]\r\nState=2\r\n", "M2");
        WriteDesignFile("[Dim]\r\nState=1\r\n", "T1");
        WriteDesignFile("[Dim]\r\nState=1\r\n", "T1_0");
        WriteDesignFile("[Dim]\r\nState=1\r\n", "T1_1");
    };
    const auto aRun = [&](bool bBurst) { return aReadAfterEachWrite(bBurst, fnMakeFiles, aWrites, strStates); };
    const std::vector<std::string> aAlone = aRun(false);
    EXPECT_EQ(aAlone.front(), "2 2 3 2 0 2 3 2 ");
    EXPECT_EQ(aAlone.back(), "1 3 0 1 3 3 0 1 ");
    EXPECT_EQ(aRun(true), aAlone);

    m_doc.pGetTimeCaseAr()->RemoveAll();
    delete pCase;
    m_doc.pGetTrussAr()->RemoveAll();
    CRAppFlags::pInstance()->vSet(22, bFlag);
}

// A pass over a house in a burst gives every truss what its own read in the
// same burst gives: a mark's trusses, one with no file, one without a design
// name of its own beside one of the same main name whose design has
// variants, and two of a link group of which one keeps another group's
// design name, and a truss of another mark also without a design name of
// its own; again once the variants are gone with no file changed, and
// after a write of the program.
TEST_F(DesignFileNamesTest, APassInABurstGivesEachTrussTheStateItsOwnReadGives)
{
    CRTimeCase* pCase = nullptr;
    const bool bFlag = bAddLiftCase(m_doc, m_truss, pCase);
    std::vector<std::unique_ptr<CRTruss>> aOwned;
    CObArray aHouse;
    for (const auto& [pszMark, pszDesignName] : std::initializer_list<std::pair<const char*, const char*>>{
             {"T1", ""}, {"M1", "M1"}, {"G", "Ga"}, {"T1", "T1"}, {"M2", "M2"}, {"G", "Gb"}, {"M1", "M1"}, {"M3", "M3"},
             {"M2", ""}})
    {
        if (std::string(pszDesignName) == "T1")
        {
            aHouse.Add(&m_truss);
            continue;
        }
        aOwned.push_back(std::make_unique<CRTruss>());
        aOwned.back()->m_strMark = pszMark;
        aOwned.back()->m_strDesignName = pszDesignName;
        if (aOwned.back()->m_strMark == "G")
            m_doc.pGetDesignLinks()->vSetGroup(aOwned.back().get(), 0, 2);
        aHouse.Add(aOwned.back().get());
    }
    for (const auto& [pszName, pszState] : std::initializer_list<std::pair<const char*, const char*>>{
             {"T1", "1"}, {"T1_0", "2"}, {"T1_1", "1"}, {"M1", "1"}, {"M2", "2"}, {"Ga", "0"}, {"Gb", "2"}})
        WriteDesignFile(std::string("[Dim]\r\nState=") + pszState + "\r\n", pszName);
    const auto strStates = [&](bool bPass) {
        for (INT_PTR i = 0; i < aHouse.GetSize(); ++i)
        {
            auto* pTruss = static_cast<CRTruss*>(aHouse[i]);
            pTruss->m_nDesignState = 9;
            pTruss->m_Bracing.m_bOwnValues = 9;
            if (!bPass)
                pTruss->vReadDesignState(&m_doc);
        }
        if (bPass)
            vReadDesignStatesOf(aHouse, &m_doc);
        std::string str;
        for (INT_PTR i = 0; i < aHouse.GetSize(); ++i)
        {
            const auto* pTruss = static_cast<const CRTruss*>(aHouse[i]);
            str += std::to_string(pTruss->m_nDesignState) + (pTruss->m_Bracing.m_bOwnValues != 0 ? "o " : " ");
        }
        return str;
    };
    {
        KvProfileReadBurst reads;
        CRDesignStateBurst states;
        const std::string strWithVariants = strStates(true);
        EXPECT_EQ(strWithVariants, "2 2 1 3 3 3 2 0o 3 ");
        EXPECT_EQ(strStates(false), strWithVariants);
        m_doc.pGetTimeCaseAr()->RemoveAll();
        EXPECT_EQ(strStates(true), "2 2 1 2 3 3 2 0o 3 ") << "the variants gone";
        EXPECT_EQ(strStates(false), "2 2 1 2 3 3 2 0o 3 ");
        EXPECT_TRUE(bWriteProfileString("Dim", "State", "0", File("M1")));
        EXPECT_EQ(strStates(true), "2 1 1 2 3 3 1 0o 3 ") << "the program's write";
        EXPECT_EQ(strStates(false), "2 1 1 2 3 3 1 0o 3 ");
    }

    delete pCase;
    m_doc.pGetTrussAr()->RemoveAll();
    CRAppFlags::pInstance()->vSet(22, bFlag);
}

// The read of a house reads truss after truss in one burst: each truss's
// read there gives what its read alone gives (marks sharing files, a truss
// with no file, one without a design name of its own, a file without a
// state, two of a link group), also after a time case comes that makes
// variants of a design name with no file changed, once it goes again, after
// a write of the program, and, in the next burst, after another program's.
TEST_F(DesignFileNamesTest, EachTrussReadInABurstReadsWhatItsReadAloneReads)
{
    CRTimeCase* pCase = nullptr;
    const bool bFlag = bAddLiftCase(m_doc, m_truss, pCase);
    m_doc.pGetTimeCaseAr()->RemoveAll();
    std::vector<std::unique_ptr<CRTruss>> aOwned;
    std::vector<CRTruss*> aHouse;
    for (const auto& [pszMark, pszDesignName] : std::initializer_list<std::pair<const char*, const char*>>{
             {"T1", ""}, {"M1", "M1"}, {"G", "Ga"}, {"T1", "T1"}, {"M2", "M2"}, {"M4", "M4"}, {"G", "Gb"},
             {"M1", "M1"}, {"M3", "M3"}, {"T1", "T1"}, {"M4", "M4"}})
    {
        aOwned.push_back(std::make_unique<CRTruss>());
        aOwned.back()->m_strMark = pszMark;
        aOwned.back()->m_strDesignName = pszDesignName;
        if (aOwned.back()->m_strMark == "G")
            m_doc.pGetDesignLinks()->vSetGroup(aOwned.back().get(), 0, 2);
        aHouse.push_back(std::string(pszDesignName) == "T1" && aHouse.size() == 3 ? &m_truss : aOwned.back().get());
    }
    const auto strStates = [&] {
        std::string str;
        for (CRTruss* pTruss : aHouse)
        {
            pTruss->m_nDesignState = 9;
            pTruss->m_Bracing.m_bOwnValues = 9;
            pTruss->vReadDesignState(&m_doc);
            str += std::to_string(pTruss->m_nDesignState) + (pTruss->m_Bracing.m_bOwnValues != 0 ? "o " : " ");
        }
        return str;
    };
    const auto fnMakeFiles = [&] {
        m_doc.pGetTimeCaseAr()->RemoveAll();
        std::filesystem::remove(Host("M3.zqi"));
        for (const auto& [pszName, pszText] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"T1", "[Dim]\r\nState=1\r\n"}, {"T1_0", "[Dim]\r\nState=2\r\n"},
                 {"T1_1", "[Dim]\r\nState=1\r\n"}, {"M1", "[Dim]\r\nState=1\r\n"},
                 {"M2", "[Dim]\r\nState=2\r\n"}, {"M4", "[Geo]\r\nOrigin=1\r\n"},
                 {"Ga", "[Dim]\r\nState=0\r\n"}, {"Gb", "[Dim]\r\nState=2\r\n"}})
            WriteDesignFile(pszText, pszName);
    };
    const std::vector<std::function<void()>> aChanges = {
        [] {},
        [&] { m_doc.pGetTimeCaseAr()->Add(pCase); },
        [&] { m_doc.pGetTimeCaseAr()->RemoveAll(); },
        [] { bWriteProfileString("Dim", "State", "0", File("M1")); },
        [] { bWriteProfileString("Dim", "State", "1", File("M3")); },
    };
    const auto aRun = [&](bool bBurst) { return aReadAfterEachWrite(bBurst, fnMakeFiles, aChanges, strStates); };
    const std::vector<std::string> aAlone = aRun(false);
    ASSERT_EQ(aAlone.size(), 10u);
    EXPECT_EQ(aAlone[0], "2 2 1 2 3 1 3 2 0o 2 1 ");
    EXPECT_EQ(aAlone[2], "2 2 1 3 3 1 3 2 0o 3 1 ") << "the variants";
    EXPECT_EQ(aAlone[9], "2 1 1 2 3 1 3 1 2 2 1 ") << "the program's writes";
    {
        // aRun(true) ends its burst: the next one reads what another
        // program changed, of the same size in the same tick.
        EXPECT_EQ(aRun(true), aAlone);
        ASSERT_TRUE(kvmappedchange::bChange(Host("M2.zqi").string(), "State=2", "State=0"));
        KvProfileReadBurst reads;
        CRDesignStateBurst states;
        EXPECT_EQ(strStates(), "2 1 1 2 1 1 3 1 2 2 1 ") << "another program's write";
    }

    delete pCase;
    m_doc.pGetTrussAr()->RemoveAll();
    CRAppFlags::pInstance()->vSet(22, bFlag);
}

// A burst reads each file's origin mode once until this program changes the
// file: a house of marks sharing files and one without a file, read over
// and over between the program's writes (a key changed, written as it was,
// removed, the file deleted and made), reads in a burst what each truss's
// read alone reads; another program's write shows after the burst.
TEST_F(DesignFileNamesTest, InABurstEachTrussReadsTheOriginModeItsOwnReadWouldAfterEachWriteOfTheProgram)
{
    std::vector<std::unique_ptr<CRTruss>> aTrusses;
    for (const char* pszMark : {"M1", "M2", "M1", "M3", "M2", "M1"})
    {
        aTrusses.push_back(std::make_unique<CRTruss>());
        aTrusses.back()->m_strMark = aTrusses.back()->m_strDesignName = pszMark;
    }
    const auto strOrigins = [&] {
        std::string str;
        for (const auto& pTruss : aTrusses)
        {
            pTruss->m_nOriginMode = 9;
            pTruss->vReadOriginMode(&m_doc, true);
            str += std::to_string(pTruss->m_nOriginMode) + " ";
        }
        return str;
    };
    const std::vector<std::function<void()>> aWrites = {
        [] {},
        [] { bWriteProfileString("Geo_ZOL", "Origin", "0", File("M1")); },
        [] { bWriteProfileString("Geo_ZOL", "Origin", "2", File("M2")); },
        [] { bWriteProfileString("Geo_ZOL", "Origin", "2", File("M2")); },
        [] { bWriteProfileString("Geo_ZOL", "Origin", "3", File("M3")); },
        [] { bWriteProfileString("Geo_ZOL", "Origin", nullptr, File("M2")); },
        [] { DeleteFile(File("M1")); },
    };
    const auto fnMakeFiles = [&] {
        for (const char* pszName : {"M1", "M2", "M3"})
            std::filesystem::remove(Host(std::string(pszName) + ".zqi"));
        WriteDesignFile("[Geo_ZOL]\r\nOrigin=1\r\n", "M1");
        WriteDesignFile("[Geo_ZOL]\r\nOrigin=4\r\n", "M2");
    };
    const std::vector<std::string> aAlone = aReadAfterEachWrite(false, fnMakeFiles, aWrites, strOrigins);
    EXPECT_EQ(aAlone.front(), "1 4 1 0 4 1 ");
    EXPECT_EQ(aAlone.back(), "0 0 0 3 0 0 ");
    {
        KvProfileReadBurst reads;
        CRDesignStateBurst states;
        EXPECT_EQ(aReadAfterEachWrite(true, fnMakeFiles, aWrites, strOrigins), aAlone);
        WriteHostFile(Host("M2.zqi"), "[Geo_ZOL]\r\nOrigin=5\r\n");
        EXPECT_EQ(strOrigins(), aAlone.back()) << "another program's write, in the burst";
    }
    EXPECT_EQ(strOrigins(), "0 5 0 3 5 0 ") << "another program's write, after the burst";
}

// A project's list read back gives each truss the origin of the result file
// of its own design name, whether a mark's trusses follow one another or not.
TEST_F(DesignFileNamesTest, EachTrussOfAListReadBackTakesTheOriginOfItsOwnDesignName)
{
    WriteDesignFile("[Geo_ZOL]\r\nOrigin=2\r\n", "M1");
    WriteDesignFile("[Geo_ZOL]\r\nOrigin=4\r\n", "M2");
    m_doc.m_nFormatVersion = CRProjectFileHead::nCurrentFormat;
    std::vector<std::unique_ptr<CRTruss>> aTrusses;
    for (const char* pszName : {"M1", "M1", "M2", "M3", "M1", "M2"})
    {
        aTrusses.push_back(std::make_unique<CRTruss>());
        aTrusses.back()->m_strMark = aTrusses.back()->m_strDesignName = pszName;
        m_doc.pGetTrussAr()->Add(aTrusses.back().get());
    }
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &m_doc;
        m_doc.pGetTrussAr()->Serialize(ar);
        ar.Close();
    }
    CRTrussAr& list = *m_doc.pGetTrussAr();
    list.RemoveAll();
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = &m_doc;
        list.Serialize(ar);
    }
    std::string str;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
    {
        str += std::to_string(list.pGetTruss(i)->m_nOriginMode) + " ";
        delete list.pGetTruss(i);
    }
    list.RemoveAll();
    EXPECT_EQ(str, "2 2 4 0 2 4 ");
}

} // namespace

// A mark's trusses read their state once per file inside a burst: each
// gets what its own read would give, the program's own write to a file is
// read at the next truss, and another program's write at the next burst.
TEST_F(DesignFileNamesTest, TheTrussesOfAMarkReadTheStateOfTheirFilesOnceInABurst)
{
    WriteDesignFile("[Dim]\r\nState=1\r\n", "T1");
    WriteDesignFile("[Dim]\r\nState=0\r\n", "T2");
    WriteDesignFile("[Dim]\r\nState=2\r\n", "T4");
    std::vector<std::unique_ptr<CRTruss>> aTrusses;
    for (const char* pszMark : {"T1", "T2", "T1", "T3", "T4", "T2", "T1"})
    {
        aTrusses.push_back(std::make_unique<CRTruss>());
        aTrusses.back()->m_strMark = aTrusses.back()->m_strDesignName = pszMark;
    }
    auto strStates = [&] {
        std::string str;
        for (const auto& pTruss : aTrusses)
        {
            pTruss->m_nDesignState = 9;
            pTruss->m_DeadLoad.m_bOwnValues = 9;
            pTruss->vReadDesignState(&m_doc);
            str += std::to_string(pTruss->m_nDesignState) + (pTruss->m_DeadLoad.m_bOwnValues != 0 ? "o " : " ");
        }
        return str;
    };
    const std::string strAlone = strStates();
    EXPECT_EQ(strAlone, "2 1 2 0o 3 1 2 ");
    {
        KvProfileReadBurst reads;
        CRDesignStateBurst states;
        EXPECT_EQ(strStates(), strAlone);
        EXPECT_TRUE(bWriteProfileString("Dim", "State", "0", File("T1")));
        EXPECT_TRUE(bWriteProfileString("Dim", "State", "1", File("T3")));
        EXPECT_EQ(strStates(), "1 1 1 2 3 1 1 ") << "the program's own writes";
        WriteHostFile(Host("T4.zqi"), "[Dim]\r\nState=1\r\n");
        EXPECT_EQ(strStates(), "1 1 1 2 3 1 1 ") << "as the read burst took the file";
    }
    EXPECT_EQ(strStates(), "1 1 1 2 2 1 1 ") << "another program's write, after the burst";
}
