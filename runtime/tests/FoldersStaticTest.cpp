// The working folders and the viewer output file, and the start-up order of
// the program's static objects.
#include "runtime/tests/RuntimeTestSupport.h"

#include <cstdio>

#include "mainframe/RXamlIslandHost.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/afx/ui/AtlBase.h"
#include "platform/win32/WinOle.h"
#include "platform/win32/ui/WinResource.h"
#include "runtime/ClassNames.h"
#include "runtime/CommandNames.h"
#include "runtime/Folders.h"
#include "runtime/KeyTables.h"
#include "runtime/Presets.h"
#include "runtime/StaticInit.h"

namespace {

class FoldersTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
    }
    std::filesystem::path AppIni() const { return DrivePath("c/settings/KapViewer.ini"); }
};

// No settings file is written here, so these are the built-in answers. Both archive folders fall
// back to the same path as the job folder.
TEST_F(FoldersTest, DefaultsComeFromTheProgramSettings)
{
    EXPECT_EQ(strGetJobFolder(), CString("c:\\kap\\job\\"));
    EXPECT_EQ(strGetArchiveFolder(), CString("c:\\kap\\job\\"));
    EXPECT_EQ(strGetArchiveDumpFolder(), CString("c:\\kap\\job\\"));
    EXPECT_EQ(strGetConvIniPath(), CString("c:\\kap\\exe\\kap_conv.ini"));
}

TEST_F(FoldersTest, ArchiveFoldersExpandOnlyTheArchiveFolder)
{
    // The variable goes into this process's own environment, where the expansion of
    // %KV_FOLDERS_TEST% finds it. It is removed at the end so that later tests do not see it.
    setenv("KV_FOLDERS_TEST", "d:\\store", 1);
    WriteHostFile(AppIni(), "[Directories]\r\nArchive=%KV_FOLDERS_TEST%\\arch\r\n");
    EXPECT_EQ(strGetArchiveFolder(), CString("d:\\store\\arch"));
    EXPECT_EQ(strGetArchiveDumpFolder(), CString("d:\\store\\arch"));
    // Until now the dump folder had no value of its own and followed the expanded archive folder.
    // A value set for it comes back as written, percent signs included.
    vSetArchiveDumpFolder("%KV_FOLDERS_TEST%\\dump");
    EXPECT_EQ(strGetArchiveDumpFolder(), CString("%KV_FOLDERS_TEST%\\dump"));
    unsetenv("KV_FOLDERS_TEST");
}

TEST_F(FoldersTest, OutputFileFromItsPatterns)
{
    // An empty entry counts like a missing one. In the last case %p becomes c:\jobs and *% becomes
    // house, which gives c:\jobs\view\house_copy, and .kqv is added because the pattern names no
    // file type. A type given in the pattern, like .KQV, is kept with its case.
    struct
    {
        const char* pszIni;
        const char* pszExpected;
    } cases[] = {
        {"", "c:\\jobs\\house.kqv"},
        {"[Viewer]\r\nOutputPath=\r\nOutputFile=\r\n", "c:\\jobs\\house.kqv"},
        {"[Viewer]\r\nOutputPath=d:\\out\\\r\nOutputFile=%f.KQV\r\n", "d:\\out\\house.KQV"},
        {"[Viewer]\r\nOutputPath=%p\\view\r\nOutputFile=*%_copy\r\n", "c:\\jobs\\view\\house_copy.kqv"},
    };
    for (const auto& c : cases)
    {
        // The settings file is replaced in each round within one process, so the function has to
        // read the current text and not values kept from an earlier call.
        WriteHostFile(AppIni(), c.pszIni);
        EXPECT_EQ(strGetOutputFile("house", "c:\\jobs"), CString(c.pszExpected)) << c.pszIni;
        // The job folder of an opened package keeps its "\\": one only.
        EXPECT_EQ(strGetOutputFile("house", "c:\\jobs\\"), CString(c.pszExpected)) << c.pszIni;
    }
}

// The program's own statics as they come and go, on stderr of the child that ends.
void vPrintStep(int nStep, bool bBuilt) { std::fprintf(stderr, "%c%d ", bBuilt ? '+' : '-', nStep); }

// Stand-ins of the program's application object and crash filter. The
// application goes while the loading thread's apartment still exists, and
// the ATL module is gone before the crash filter.
struct CTestApplication
{
    CTestApplication() { vPrintStep(STATIC_STEP_APPLICATION, true); }
    ~CTestApplication()
    {
        vPrintStep(STATIC_STEP_APPLICATION, false);
        // An empty text prints nothing, so a mark reaches stderr only when the apartment count is
        // not 1 at this moment, and the expected output then no longer matches.
        std::fprintf(stderr, KvGetApartmentCount() == 1 ? "" : "(no apartment) ");
    }
};

struct CTestCrashFilter
{
    CTestCrashFilter() { vPrintStep(STATIC_STEP_CRASH_FILTER, true); }
    ~CTestCrashFilter()
    {
        // The module is asked about before the step is printed, so a module that outlives its turn
        // shows up in front of the -8.
        std::fprintf(stderr, CAtlBaseModule::bIsAlive() ? "(module alive) " : "");
        vPrintStep(STATIC_STEP_CRASH_FILTER, false);
    }
};

TEST(StaticInitDeathTest, StepsAroundTheApplicationAreBuiltBeforeItAndReleasedInReverse)
{
    // A fresh process, so that no table was built by an earlier test.
    const std::string strStyle = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static CGStaticObjects s_before(STATIC_STEP_FIRST, STATIC_STEP_COMMAND_NAMES);
            static CTestApplication s_app;
            static CTestCrashFilter s_filter;
            static CGStaticObjects s_after(STATIC_STEP_CLASS_NAMES, STATIC_STEP_LAST);
            // Everything a start-up needs is there before the entry point.
            const bool bReady = g_mapCmdNameToId.size() == 76 && g_aObjectTypes[1].m_nTypeID == 2
                && g_mapChordFaceRanges[7][17].size() == 2 && pGetCeilingStrapPreset()->strCode == "RST-3"
                && KvGetApartmentCount() == 1 && CAtlBaseModule::bIsAlive()
                && AtlGetBaseModule().GetResourceInstance() == GetModuleHandle(nullptr)
                && CRXamlIslandHost::nCommandNameCount() == 0;
            std::fprintf(stderr, bReady ? "ready " : "missing ");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "^\\+7 \\+8 ready -8 -7 $");
    // The flag holds for the whole test run, so the saved style is put back for the death tests
    // that follow.
    GTEST_FLAG_SET(death_test_style, strStyle);
}

TEST(StaticInit, TheAtlModuleKeepsTheResourceInstanceItIsGiven)
{
    CAtlBaseModule& module = AtlGetBaseModule();
    const HINSTANCE hProgram = GetModuleHandle(nullptr);
    EXPECT_EQ(module.GetModuleInstance(), hProgram);
    HMODULE hResources = KvLoadResourceScript("atltest", "string 1 \"x\"\n");
    ASSERT_NE(hResources, nullptr);
    // The setter returns the handle it replaces, which is how the two swaps here check the old
    // value and the new one. The module instance is separate and stays the program's.
    EXPECT_EQ(module.SetResourceInstance(hResources), hProgram);
    EXPECT_EQ(module.GetResourceInstance(), hResources);
    EXPECT_EQ(module.GetModuleInstance(), hProgram);
    // The program's handle goes back before the library is freed. The module is shared by the
    // whole process and would otherwise keep a handle to an unloaded library.
    EXPECT_EQ(module.SetResourceInstance(hProgram), hResources);
    FreeLibrary(hResources);
}

TEST(Presets, TheThreeFixingProducts)
{
    // The three arrays run in parallel, so a preset's code and length stand at the same index. For
    // the first and third, dLength2 is also the first number in the code, 1500 and 900; the 1075
    // of RST-3 cannot be read from its code.
    const CRFixingPreset* apPresets[] = {pGetFixingPresetA(), pGetCeilingStrapPreset(), pGetFixingPresetC()};
    const char* apszCodes[] = {"PFS-1500-100-B", "RST-3", "VRS-900-100"};
    const double adLength2[] = {1500.0, 1075.0, 900.0};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(apPresets[i]->strCode, CString(apszCodes[i]));
        EXPECT_EQ(apPresets[i]->dLength2, adLength2[i]);
        EXPECT_EQ(apPresets[i]->dWidth, 30.0);
    }
    EXPECT_EQ(pGetCeilingStrapPreset()->nShape, 1);
    EXPECT_EQ(pGetCeilingStrapPreset()->dLength1, 275.0);
    EXPECT_EQ(pGetFixingPresetA()->dThickness, 1.5);
    EXPECT_EQ(pGetFixingPresetC()->nShape, 0);
}

} // namespace
