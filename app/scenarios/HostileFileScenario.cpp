// Damaged or hostile files met while another project is open: a package's
// project file, its settings files (the job's common file and a design
// file), a project archive, a design script and a truss design file. Each is
// refused with a
// message that names it, or read for what it holds, and the project that
// was open stays as it was while the program goes on answering.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "commands/RCmdImportPaste.h"
#include "core/RObAr.h"
#include "mainframe/MainFrame.h"
#include "platform/win32/WinProfile.h"
#include "project/ROpenArchiveDlg.h"
#include "views/KapView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace hostilefile
{
enum : UINT
{
    DLG_IMPORT_SETTINGS = 3026,
    KEEP_MARK = 1978,
};

// What a user sees of a project: whether it holds unsaved changes, how much
// it holds and where it lives.
struct ProjectFacts
{
    CKapDoc* pDoc = nullptr;
    BOOL bModified = FALSE;
    INT_PTR nWalls = 0, nTrusses = 0, nListOnly = 0;
    CString strPath;
    bool operator==(const ProjectFacts&) const = default;
};

ProjectFacts factsOf(CKapDoc* pDoc)
{
    ProjectFacts p;
    p.pDoc = pDoc;
    if (pDoc == nullptr)
        return p;
    p.bModified = pDoc->IsModified();
    p.nWalls = pDoc->pGetWallAr()->GetSize();
    p.nTrusses = pDoc->pGetTrussAr()->GetSize();
    p.nListOnly = pDoc->pGetBasicTrussAr()->GetSize();
    p.strPath = pDoc->GetPathName();
    return p;
}

// The program still answers: the project's plan window is found active
// by the scenario's calls, which only a running message loop serves.
void vProgramAnswers(CKvScenario& s, CKapDoc* pActive)
{
    s.WaitUntil([pActive] { return pGetActiveDoc() == pActive && pGetActiveKapView() != nullptr; },
                "the project's plan window is active and answers");
}

std::string strBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
} // namespace hostilefile

TEST(HostileFile, EachKindOfHostileFileLeavesTheOtherOpenProjectAsItWasAndTheProgramAnswering)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const std::filesystem::path folder = pathScenarioOutputFolder("hostile-files");
    std::filesystem::remove_all(folder / "jobs");
    std::filesystem::create_directories(folder / "archives");
    for (const char* pszHouse : {"house", "imports"}) {
        std::filesystem::create_directories(folder / pszHouse);
        std::filesystem::copy_file(sample, folder / pszHouse / "gable.kqv",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Two packages of the gable house: one whose project file, after its
    // head, claims a count of 2^31 at every turn; one whose settings files
    // (the job's common file and T1's design file) are hostile INI text: an
    // unclosed section header a megabyte long, bytes of every value, and
    // counts of billions.
    int nStatus = 0;
    const std::string strOut = strRunCommand(
        "/usr/bin/python3 -c \"import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "ini = b'[' + b'x' * 1048576 + b'\\r\\n' + bytes(range(256)) * 64 + b'\\r\\n[Geo_ZOL]\\r\\nPoly_no=2147483647\\r\\n'\n"
        "ini += b'[Load]\\r\\nDead_No=2147483647\\r\\n[Bracing]\\r\\nNoWebs=2147483647\\r\\n' + b'=' * 100000\n"
        "for name, change in (('hostile.kqv', lambda n, d: d[:4096] + b'\\xff\\xff\\xff\\xff\\xff\\x7f' * 64 if n.endswith('.kqp') else d),\n"
        "                     ('hostile-ini.kqv', lambda n, d: ini if n in ('general.zqi', 'T1.zqi') else d)):\n"
        "    o = zipfile.ZipFile(sys.argv[2] + '/' + name, 'w')\n"
        "    for n in z.namelist():\n"
        "        o.writestr(n, change(n, z.read(n)))\n"
        "o = zipfile.ZipFile(sys.argv[2] + '/archives/bomb.kqz', 'w')\n"
        "o.writestr('bomb.kqv', open(sys.argv[1], 'rb').read())\n"
        "o.close()\n"
        "b = bytearray(open(sys.argv[2] + '/archives/bomb.kqz', 'rb').read())\n"
        "for i in (0 + 22, b.rfind(b'PK\\x01\\x02') + 24):\n"
        "    b[i:i + 4] = (0xFFFFFF00).to_bytes(4, 'little')\n"
        "open(sys.argv[2] + '/archives/bomb.kqz', 'wb').write(bytes(b))\n"
        "\" '" + sample.string() + "' '" + folder.string() + "'",
        nStatus);
    ASSERT_EQ(nStatus, 0) << strOut;
    // The archive holds one package, which its headers say unpacks to 4 GB,
    // as a zip bomb says of itself (the package is a zip too: the archive's
    // own directory is its last).
    // A design script of huge, infinite and undefined numbers, and a picture
    // named outside its folder.
    std::ofstream(folder / "hostile.kqi", std::ios::binary)
        << "SetWallType \"Outer wall 150\"\r\nStartWall 1e308,nan\r\nEndWall inf,-inf\r\n"
           "StartWall 99999999999999999999,0\r\nEndWall 0,0\r\n"
           "RECT nan,nan,1e309,1e309,0\r\nSET ROOFQTY 99999999999\r\n"
           "IMAGE 0,0,1000,1000,..\\..\\..\\..\\etc\\passwd\r\n";
    // A truss design file whose counts are damaged to billions.
    std::ofstream(folder / "H1.zqp", std::ios::binary)
        << "[General]\r\nType=0,0\r\n[Geo_ZOL]\r\nPoly_no=2147483647\r\nPoly_1=45,4,0,0,1000,0,1000,200,0,200,0,1\r\n"
           "[Load]\r\nDead_No=2147483647\r\nLive_No=2147483647\r\n[Timb]\r\nBrac_No=2147483647\r\n"
           "Dim_No=2147483647\r\n[Bracing]\r\nNoWebs=2147483647\r\n";
    const std::string strPackageBefore = hostilefile::strBytes(folder / "house" / "gable.kqv");
    const CString strHouse = strProgramPath(folder / "house" / "gable.kqv");

    vRunScenario("HostileFile", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        vOpenPackage(s, strHouse);
        hostilefile::ProjectFacts house;
        s.OnUi([&] { house = hostilefile::factsOf(pGetActiveDoc()); });
        ASSERT_NE(house.pDoc, nullptr);

        s.Step("File > Open... of a package whose project file is hostile: the read error is told while the window "
               "being read shows the package's name, and the package is closed");
        s.ChooseMenu("File>Open...");
        HWND hOpen = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.TypeInto(hOpen, SCENARIO_FILE_DIALOG_NAME, strProgramPath(folder / "hostile.kqv"));
        s.ClickControl(hOpen, IDOK);
        // The box speaks of the project whose name the window being read
        // shows behind it.
        s.WaitForMessageBox("An error has occurred when reading the project.");
        s.OnUi([] {
            CKapDoc* pRead = pGetActiveDoc();
            EXPECT_TRUE(pRead != nullptr && pRead->GetTitle().Find("hostile") == 0);
        });
        s.Screenshot("project");
        s.AnswerMessageBox(IDOK);
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 1; }, "only the house is open");
        hostilefile::vProgramAnswers(s, house.pDoc);
        s.OnUi([&] { EXPECT_TRUE(hostilefile::factsOf(pGetActiveDoc()) == house) << "the house changed"; });

        s.Step("File > Open... of a package whose settings files are hostile: it opens beside the house and says "
               "which file held invalid data");
        vOpenPackage(s, strProgramPath(folder / "hostile-ini.kqv"));
        // Each damaged file is named once, however often the open reads it.
        CStringArray aTold;
        aTold.Add(s.WaitForMessageBox("Invalid data read from file"));
        s.Screenshot("ini");
        s.AnswerMessageBox(IDOK);
        for (;;) {
            const auto tQuiet = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
            while (!s.MessageBoxShown(true) && std::chrono::steady_clock::now() < tQuiet)
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            if (!s.MessageBoxShown(true) || aTold.GetSize() > 8)
                break;
            aTold.Add(s.WaitForMessageBox());
            s.AnswerMessageBox(IDOK);
        }
        CString strAll;
        for (INT_PTR i = 0; i < aTold.GetSize(); ++i)
            strAll += aTold[i] + "\n";
        ASSERT_EQ(aTold.GetSize(), 2) << strAll.GetString();
        EXPECT_NE(aTold[0].Find("Invalid data read from file "), -1);
        EXPECT_NE(aTold[0].Find("hostile-ini\\general.zqi"), -1) << aTold[0].GetString();
        EXPECT_NE(aTold[1].Find("Invalid data read from file "), -1);
        EXPECT_NE(aTold[1].Find("hostile-ini\\T1.zqi"), -1) << aTold[1].GetString();
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 2 && pGetActiveKapView() != nullptr; },
                    "the package open in its plan window");
        s.OnUi([&] { EXPECT_TRUE(hostilefile::factsOf(house.pDoc) == house) << "the house changed"; });
        vCloseDiscardingChanges(s, 1);
        hostilefile::vProgramAnswers(s, house.pDoc);

        s.Step("File > Open archive file... of an archive that claims gigabytes: refused with a box naming it and "
               "saying why, before anything is unpacked");
        s.OnUi([&] {
            const CString strIni = CKapApp::strGetIniPath(TRUE);
            WritePrivateProfileString("OpenArchive", "UnpackFolder", strProgramPath(folder / "jobs"), strIni);
            WritePrivateProfileString("OpenArchive", "ArchiveFolder", strProgramPath(folder / "archives"), strIni);
            WritePrivateProfileString("OpenArchive", "BackupOnOpen", "0", strIni);
        });
        s.ChooseMenu("File>Open archive file...");
        HWND hArchive = s.WaitForDialog(CROpenArchiveDlg::IDD);
        s.TypeInto(hArchive, CROpenArchiveDlg::IDC_PROJECT, strProgramPath(folder / "archives" / "bomb.kqz"));
        s.ClickControl(hArchive, IDOK);
        s.WaitForDialogGone(CROpenArchiveDlg::IDD);
        const CString strArchiveTold = s.WaitForMessageBox("An error occured during the extraction of the archive file");
        EXPECT_NE(strArchiveTold.Find("bomb.kqz"), -1) << strArchiveTold.GetString();
        EXPECT_NE(strArchiveTold.Find("would unpack to more than 1024 MB"), -1) << strArchiveTold.GetString();
        s.Screenshot("archive");
        s.AnswerMessageBox(IDOK);
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 1; }, "only the house is open");
        hostilefile::vProgramAnswers(s, house.pDoc);
        s.OnUi([&] { EXPECT_TRUE(hostilefile::factsOf(pGetActiveDoc()) == house) << "the house changed"; });
        EXPECT_FALSE(std::filesystem::exists(folder / "jobs" / "bomb")) << "something was unpacked";

        s.Step("A second house beside the first receives the imports");
        vOpenPackage(s, strProgramPath(folder / "imports" / "gable.kqv"));
        CKapDoc* pImports = nullptr;
        s.WaitUntil(
            [&] {
                pImports = pGetActiveDoc();
                return pImports != nullptr && pImports != house.pDoc && pGetActiveKapView() != nullptr;
            },
            "the second house in its plan window");
        INT_PTR nListOnly = 0;
        s.OnUi([&] { nListOnly = pImports->pGetBasicTrussAr()->GetSize(); });

        s.Step("File > Import > General... of a hostile design script: what it holds hangs at the cursor; Escape "
               "drops it");
        s.PressKey('I', KV_MOD_CTRL);
        HWND hScript = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.TypeInto(hScript, SCENARIO_FILE_DIALOG_NAME, strProgramPath(folder / "hostile.kqi"));
        s.ClickControl(hScript, IDOK);
        s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
        s.WaitUntil([] { return dynamic_cast<CRCmdImportPaste*>(pGetActiveCommand()) != nullptr; },
                    "the imported objects are to be placed");
        s.Screenshot("script");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return dynamic_cast<CRCmdImportPaste*>(pGetActiveCommand()) == nullptr; },
                    "no import waits to be placed");
        hostilefile::vProgramAnswers(s, pImports);

        s.Step("File > Import > Import trusses... of a design file whose counts are billions: it joins at once");
        s.ChooseMenu("File>Import>Import trusses...");
        HWND hTruss = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.TypeInto(hTruss, SCENARIO_FILE_DIALOG_NAME, strProgramPath(folder / "H1.zqp"));
        s.ClickControl(hTruss, IDOK);
        s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
        HWND hSettings = s.WaitForDialog(hostilefile::DLG_IMPORT_SETTINGS);
        s.ClickControl(hSettings, hostilefile::KEEP_MARK);
        s.ClickControl(hSettings, IDOK);
        s.WaitForDialogGone(hostilefile::DLG_IMPORT_SETTINGS);
        s.WaitUntil([&] { return pImports->pGetBasicTrussAr()->GetSize() == nListOnly + 1; }, "the list-only truss H1");
        hostilefile::vProgramAnswers(s, pImports);

        s.Step("The house is as it was");
        s.OnUi([&] { EXPECT_TRUE(hostilefile::factsOf(house.pDoc) == house) << "the house changed"; });
        vExitDiscardingChanges(s);
    });
    EXPECT_EQ(hostilefile::strBytes(folder / "house" / "gable.kqv"), strPackageBefore) << "the house's package was written";
}
