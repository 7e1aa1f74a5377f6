// Deleting into the desktop's trash and for good, shell-link targets, the
// clipboard with its retries, backup discards and the wildcard parts of the
// system folder's files.
#include "runtime/tests/RuntimeTestSupport.h"

#include <cstring>
#include <set>

#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxClipboard.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinShell.h"
#include "platform/win32/ui/WinResource.h"
#include "runtime/FileHelpers.h"

namespace {

class FileStoresTest : public RuntimeProfileTest
{
protected:
    void SetUp() override
    {
        RuntimeProfileTest::SetUp();
        vUseResourceLibrary();
        const char* psz = std::getenv("XDG_DATA_HOME");
        m_bHadDataHome = psz != nullptr;
        m_strDataHome = psz ? psz : "";
        setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
    }
    void TearDown() override
    {
        if (m_bHadDataHome)
            setenv("XDG_DATA_HOME", m_strDataHome.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        RuntimeProfileTest::TearDown();
    }
    std::filesystem::path Trash(const std::string& strRel) const { return m_root / "data" / "Trash" / strRel; }

    bool m_bHadDataHome = false;
    std::string m_strDataHome;
};

TEST_F(FileStoresTest, DeletedFilesGoToTheTrashUnlessPermanent)
{
    WriteHostFile(DrivePath("c/jobs/a.1.tmp"), "one");
    WriteHostFile(DrivePath("c/jobs/a.2.TMP"), "two");
    WriteHostFile(DrivePath("c/jobs/keep.txt"), "keep");
    vDeleteFiles("C:\\jobs\\*.tmp", FALSE);
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/jobs/a.1.tmp")));
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/jobs/a.2.TMP")));
    EXPECT_TRUE(std::filesystem::exists(DrivePath("c/jobs/keep.txt")));
    EXPECT_EQ(ReadHostFile(Trash("files/a.1.tmp")), "one");
    EXPECT_EQ(ReadHostFile(Trash("files/a.2.TMP")), "two");
    const std::string strInfo = ReadHostFile(Trash("info/a.1.tmp.trashinfo"));
    EXPECT_EQ(strInfo.rfind("[Trash Info]\nPath=/", 0), 0u) << strInfo;
    EXPECT_NE(strInfo.find("/c/jobs/a.1.tmp\nDeletionDate="), std::string::npos) << strInfo;

    // A second file of the same name takes a slot of its own.
    WriteHostFile(DrivePath("c/jobs/a.1.tmp"), "again");
    vDeleteFiles("C:\\jobs\\a.1.tmp", FALSE);
    EXPECT_EQ(ReadHostFile(Trash("files/a.1.tmp")), "one");
    EXPECT_EQ(ReadHostFile(Trash("files/a.1.tmp.2")), "again");
    EXPECT_TRUE(std::filesystem::exists(Trash("info/a.1.tmp.2.trashinfo")));

    vDeleteFiles("C:\\jobs\\keep.txt", TRUE);
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/jobs/keep.txt")));
    EXPECT_FALSE(std::filesystem::exists(Trash("files/keep.txt")));
    // Nothing to delete is no error for the caller.
    vDeleteFiles("C:\\jobs\\missing.txt", FALSE);
}

TEST_F(FileStoresTest, StorageItemsAreDeletedByKind)
{
    WriteHostFile(DrivePath("c/jobs/plan.pdf"), "pdf");
    WriteHostFile(DrivePath("c/jobs/old/x.txt"), "x");
    vDeleteStorageFile("C:\\jobs\\old");
    vDeleteFolderAsync("C:\\jobs\\plan.pdf");
    KvWaitForStorageDeletions();
    EXPECT_TRUE(std::filesystem::exists(DrivePath("c/jobs/plan.pdf")));
    EXPECT_TRUE(std::filesystem::exists(DrivePath("c/jobs/old")));

    vDeleteStorageFile("C:\\jobs\\plan.pdf");
    vDeleteFolderAsync("C:\\jobs\\old");
    KvWaitForStorageDeletions();
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/jobs/plan.pdf")));
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/jobs/old")));
    EXPECT_EQ(ReadHostFile(Trash("files/old/x.txt")), "x");
}

// A shell link as Windows writes it: header, link information with a volume
// record, the local base path and the common path suffix.
std::string strShellLink(const std::string& strBase, const std::string& strSuffix)
{
    auto u32 = [](std::string& s, uint32_t n) {
        for (int i = 0; i < 4; ++i)
            s += char((n >> (8 * i)) & 0xFF);
    };
    std::string s;
    u32(s, 0x4C);
    const unsigned char clsid[16] = {0x01, 0x14, 0x02, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
    s.append(reinterpret_cast<const char*>(clsid), 16);
    u32(s, 0x2);  // link information only
    s.resize(0x4C, '\0');
    std::string volume;
    u32(volume, 0x11);
    u32(volume, 3);
    u32(volume, 0x1234);
    u32(volume, 0x10);
    volume += '\0';
    const uint32_t nHeader = 0x1C;
    const uint32_t nBase = nHeader + uint32_t(volume.size());
    const uint32_t nSuffix = nBase + uint32_t(strBase.size()) + 1;
    std::string info;
    u32(info, nSuffix + uint32_t(strSuffix.size()) + 1);
    u32(info, nHeader);
    u32(info, 0x1);
    u32(info, nHeader);
    u32(info, nBase);
    u32(info, 0);
    u32(info, nSuffix);
    info += volume + strBase + '\0' + strSuffix + '\0';
    return s + info;
}

TEST_F(FileStoresTest, ShortcutsGiveTheirTargets)
{
    struct
    {
        const char* pszName;
        std::string strBytes;
        bool bResolves;
        const char* pszTarget;
    } cases[] = {
        {"plain", strShellLink("C:\\Jobs\\Barn.kqv", ""), true, "C:\\Jobs\\Barn.kqv"},
        {"suffix", strShellLink("C:\\Jobs", "Barn.kqv"), true, "C:\\Jobs\\Barn.kqv"},
        {"cut short", strShellLink("C:\\Jobs\\Barn.kqv", "").substr(0, 0x60), false, nullptr},
        {"not a link", std::string(200, 'x'), false, nullptr},
    };
    for (const auto& c : cases)
    {
        WriteHostFile(DrivePath(std::string("c/desk/") + c.pszName + ".lnk"), c.strBytes);
        CString strPath = CString("C:\\desk\\") + c.pszName + ".lnk";
        const CString strBefore = strPath;
        EXPECT_EQ(bResolveShortcut(strPath), c.bResolves) << c.pszName;
        EXPECT_EQ(strPath, c.bResolves ? CString(c.pszTarget) : strBefore) << c.pszName;
    }
    CString strMissing = "C:\\desk\\none.lnk";
    EXPECT_FALSE(bResolveShortcut(strMissing));
}

TEST_F(FileStoresTest, ClipboardTextAndRetries)
{
    CKvTestDriver::Install();
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const char szText[] = "; Timestamp 2026-12-14 10:11:12";
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof szText);
    std::memcpy(GlobalLock(h), szText, sizeof szText);
    GlobalUnlock(h);
    SetClipboardData(CF_TEXT, h);
    CloseClipboard();
    CString str;
    EXPECT_TRUE(bGetClipboardText(CF_TEXT, str));
    EXPECT_EQ(str, CString(szText));
    EXPECT_FALSE(bGetClipboardText(RegisterClipboardFormat("KapViewer test nothing"), str));

    // Held elsewhere: the user is asked after 100 tries, and may retry.
    ASSERT_TRUE(OpenClipboard(nullptr));
    CKvTestDriver::AnswerMessageBox("OpenClipboard to write failed", IDRETRY);
    CKvTestDriver::AnswerMessageBox("OpenClipboard to write failed", IDCANCEL);
    EXPECT_FALSE(bOpenClipboardRetry(false));
    CloseClipboard();
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 2u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText,
              CString("OpenClipboard to write failed. Clipboard is busy in another application."));
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
    CKvTestDriver::Reset();
    CKvTestDriver::Uninstall();
}

TEST_F(FileStoresTest, DiscardedBackupsLeaveTheListAndTheSetting)
{
    vUseResourceLibrary();
    WriteHostFile(DrivePath("c/settings/KapViewer.ini"),
                  "[BackupFiles]\r\nFile1=C:\\jobs\\Barn.$$$\r\nFile2=C:\\jobs\\Barn.1.$$$\r\n"
                  "File3=C:\\jobs\\other.kqp\r\n[Security]\r\nBackup=C:\\jobs\\Barn.$$$\r\n");
    WriteHostFile(DrivePath("c/jobs/Barn.$$$"), "");
    WriteHostFile(DrivePath("c/jobs/Barn.1.$$$"), "");
    vDiscardDocTempFiles("C:\\jobs\\Barn.kqv", FALSE);
    std::string strIni = ReadHostFile(DrivePath("c/settings/KapViewer.ini"));
    EXPECT_NE(strIni.find("File1=C:\\jobs\\other.kqp"), std::string::npos) << strIni;
    EXPECT_EQ(strIni.find("Barn"), std::string::npos) << strIni;
    EXPECT_NE(strIni.find("Backup=\r\n"), std::string::npos) << strIni;
    EXPECT_TRUE(std::filesystem::exists(DrivePath("c/jobs/Barn.$$$")));

    CStringArray ar;
    ar.Add("C:\\jobs\\Barn.$$$");
    ar.Add("C:\\jobs\\gone.$$$");
    vDiscardBackupFiles(ar, TRUE);
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/jobs/Barn.$$$")));
    EXPECT_TRUE(std::filesystem::exists(DrivePath("c/jobs/Barn.1.$$$")));
}

TEST_F(FileStoresTest, WildcardPartsOfTheSystemFolder)
{
    WriteHostFile(DrivePath("c/kap/sys/code_UK.int"), "");
    WriteHostFile(DrivePath("c/kap/sys/code_NS.int"), "");
    WriteHostFile(DrivePath("c/kap/sys/other.int"), "");
    CStringArray ar;
    ar.Add("kept");
    vListWildcardParts("code_*.int", ar);
    ASSERT_EQ(ar.GetSize(), 3);
    EXPECT_EQ(ar[0], CString("kept"));
    std::set<std::string> parts = {std::string(ar[1]), std::string(ar[2])};
    EXPECT_EQ(parts, (std::set<std::string> {"NS", "UK"}));
    vListWildcardParts("code_UK.int", ar);
    EXPECT_EQ(ar.GetSize(), 3);
}

} // namespace
