// Thread- and process-safe INI access, and what two programs do when they
// hold each other's files.

#include "ProfileTestSupport.h"

#include "kapdxf/IPCManager.h"
#include "kapdxf/MemoryMapFile.h"
#include "kapdxf/ProfileExports.h"
#include "kapdxf/ProfileHandler.h"
#include "kapdxf/ProfileLocks.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinMapping.h"
#include "platform/win32/WinMisc.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/WinRegistry.h"
#include "platform/win32/WinSync.h"

#include <atomic>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>

namespace kvproftest {

class ProfileThreadSafeTest : public CProfileTest
{
protected:
    std::string strReadSafe(const CString& strPath, const char* pszKey)
    {
        char sz[64];
        GetPrivateProfileStringThreadSafe("S", pszKey, "#", sz, sizeof(sz), strPath);
        return sz;
    }
};

// A file's lock is named by its key: a file asked for before it is made
// and after must have one key, or a reader and a writer would lock apart.
TEST_F(ProfileThreadSafeTest, AFileKeepsItsKeyWhenItIsMade)
{
    const struct
    {
        const char* pszName;
        const char* pszFolder;  // made before the file, when not null
    } aCases[] = {{"long-settings-name.ini", nullptr}, {"SHORT.INI", nullptr}, {"sub\\file.ini", "sub"}};
    for (const auto& c : aCases)
    {
        const char* pszName = c.pszName;
        const CString strPath = m_folder.strPath(pszName);
        CString strOtherCase = strPath;
        strOtherCase.MakeLower();
        const CString strMissing = strGetProfileFileKey(strPath);
        EXPECT_EQ(strGetProfileFileKey(strPath), strMissing) << pszName;
        if (c.pszFolder)
            ASSERT_TRUE(CreateDirectory(m_folder.strPath(c.pszFolder), nullptr));
        ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", strPath)) << pszName;
        EXPECT_EQ(strGetProfileFileKey(strPath), strMissing) << pszName;
        EXPECT_EQ(strGetProfileFileKey(strOtherCase), strMissing) << pszName;
    }
}

// Every spelling of a file gives the key its first ask gave, asked in any
// order among names one letter or one folder apart, before and after the
// kept names are let go; other files keep other keys.
TEST_F(ProfileThreadSafeTest, EverySpellingOfAFileGivesOneKeyInAnyOrderOfAsking)
{
    ASSERT_TRUE(CreateDirectory(m_folder.strPath("sub"), nullptr));
    m_folder.vWrite("a.ini", "[S]\r\n");
    m_folder.vWrite("sub\\b.ini", "[S]\r\n");
    m_folder.vWrite("a.ini2", "[S]\r\n");
    const struct
    {
        int iFile;
        CString strPath;
    } aAsked[] = {
        {0, m_folder.strPath("a.ini")},        {0, m_folder.strPath("A.INI")},
        {0, m_folder.strPath("\\a.ini")},      {1, m_folder.strPath("sub\\b.ini")},
        {1, m_folder.strPath("SUB\\\\B.ini")}, {2, m_folder.strPath("a.ini2")},
        {3, m_folder.strPath("a.in")},         {4, m_folder.strPath("sub\\a.ini")},
        {5, m_folder.strPath("missing.ini")},  {5, m_folder.strPath("MISSING.ini")},
        {6, m_folder.strPath("gone\\c.ini")},  {7, m_folder.strPath("gone\\c.inj")},
    };
    std::map<int, CString> keys;
    std::mt19937 random(67);
    for (int nRound = 0; nRound < 2; ++nRound)
    {
        for (int i = 0; i < 2000; ++i)
        {
            const auto& asked = aAsked[random() % std::size(aAsked)];
            const CString strKey = strGetProfileFileKey(asked.strPath);
            const auto [it, bFirst] = keys.emplace(asked.iFile, strKey);
            ASSERT_EQ(strKey, it->second) << (LPCTSTR)asked.strPath << " at ask " << i << ", round " << nRound;
        }
        // Names enough to let every kept one go.
        for (int i = 0; i < 4200; ++i)
            strGetProfileFileKey(m_folder.strPath(("other" + std::to_string(i) + ".ini").c_str()));
    }
    ASSERT_EQ(keys.size(), 8u);
    std::set<CString> distinct;
    for (const auto& [iFile, strKey] : keys)
        distinct.insert(strKey);
    EXPECT_EQ(distinct.size(), keys.size());
}

TEST_F(ProfileThreadSafeTest, ReadWaitsWhileTheFileIsHeld)
{
    m_folder.vWrite("t.ini", "[S]\r\nk=before\r\n");
    const CString strPath = m_folder.strPath("t.ini");
    HANDLE hHeld = CreateFile(strPath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
    std::thread release([&] {
        Sleep(400);
        CloseHandle(hHeld);
    });
    const auto nStart = nNowMs();
    EXPECT_EQ(strReadSafe(strPath, "k"), "before");
    EXPECT_GE(nNowMs() - nStart, 300u);
    release.join();

    // A key that is missing answers at once, whatever error came before.
    SetLastError(ERROR_SHARING_VIOLATION);
    const auto nMissing = nNowMs();
    EXPECT_EQ(strReadSafe(strPath, "missing"), "#");
    EXPECT_EQ(GetPrivateProfileIntThreadSafe("S", "missing", 42, strPath), 42u);
    EXPECT_LT(nNowMs() - nMissing, 300u);

    EXPECT_TRUE(WritePrivateProfileStringThreadSafe("S", "k", "after", strPath));
    EXPECT_EQ(strReadSafe(strPath, "k"), "after");
    EXPECT_TRUE(WritePrivateProfileString_Ex("S", nullptr, nullptr, strPath));
    EXPECT_EQ(m_folder.strRead("t.ini"), "");
}

TEST_F(ProfileThreadSafeTest, AnotherProgramsCachedChangeIsReadOnceItLetsGo)
{
    m_folder.vWrite("t.ini", "[S]\r\nk=old\r\n");
    const CString strPath = m_folder.strPath("t.ini");
    vResetEvent("held");
    vResetEvent("release");
    CChildProcess child("hold-profile", { std::string(strPath), "2", "84", "S", "k", "new" });
    ASSERT_TRUE(bWaitFor("held", 10000));
    std::thread release([] {
        Sleep(500);
        vSignal("release");
    });
    // The child holds the file without sharing: the read retries until the
    // child has written its change back.
    EXPECT_EQ(strReadSafe(strPath, "k"), "new");
    release.join();
    EXPECT_EQ(child.nWait(10000), 0);
}

TEST_F(ProfileThreadSafeTest, TwoProgramsWritingOneFileLoseNothing)
{
    m_folder.vWrite("t.ini", "[S]\r\n");
    const CString strPath = m_folder.strPath("t.ini");
    vResetEvent("go");
    CChildProcess childA("write-keys", { std::string(strPath), "a", "25" });
    CChildProcess childB("write-keys", { std::string(strPath), "b", "25" });
    ASSERT_TRUE(bWaitFor("ready-a", 10000));
    ASSERT_TRUE(bWaitFor("ready-b", 10000));
    vSignal("go");
    for (int i = 0; i < 25; ++i)
        ASSERT_TRUE(WritePrivateProfileStringThreadSafe("S", ("p" + std::to_string(i)).c_str(), "1", strPath));
    EXPECT_EQ(childA.nWait(30000), 0);
    EXPECT_EQ(childB.nWait(30000), 0);
    for (const char* pszPrefix : { "a", "b", "p" })
        for (int i = 0; i < 25; ++i)
            EXPECT_NE(strReadSafe(strPath, (pszPrefix + std::to_string(i)).c_str()), "#") << pszPrefix << i;
}

TEST_F(ProfileThreadSafeTest, AKilledProgramLeavesNoLockOrFlagBehind)
{
    m_folder.vWrite("t.ini", "[S]\r\nk=1\r\n");
    const CString strPath = m_folder.strPath("t.ini");
    vResetEvent("holding");
    CChildProcess child("die-holding", { std::string(strPath) });
    ASSERT_TRUE(bWaitFor("holding", 10000));
    HANDLE hBusy = OpenFileMapping(FILE_MAP_READ, FALSE, "BREL_BUSY_ROOF");
    ASSERT_NE(hBusy, nullptr) << "the busy flag is set while the child lives";
    CloseHandle(hBusy);
    HANDLE hWriter = CreateMutex(nullptr, FALSE, CFileMemoryMap::GetMapName(strPath, true));
    EXPECT_EQ(WaitForSingleObject(hWriter, 100), DWORD(WAIT_TIMEOUT));

    child.vKill();
    const auto nStart = nNowMs();
    EXPECT_TRUE(bOpenProfile(strPath, 2, TRUE)) << "the file's share lock went with the child";
    EXPECT_EQ(WaitForSingleObject(hWriter, 1000), DWORD(WAIT_ABANDONED));
    ReleaseMutex(hWriter);
    CloseHandle(hWriter);
    // Nobody else held the message mutex: it went with the child.
    HANDLE hMessages = CreateMutex(nullptr, FALSE, "BREL_MX_CIPC");
    EXPECT_EQ(WaitForSingleObject(hMessages, 1000), DWORD(WAIT_OBJECT_0));
    ReleaseMutex(hMessages);
    CloseHandle(hMessages);
    CIPCManager::GetInstance().WaitForAppNotBusy(true);
    EXPECT_LT(nNowMs() - nStart, 2000u);
    EXPECT_EQ(OpenFileMapping(FILE_MAP_READ, FALSE, "BREL_BUSY_ROOF"), nullptr);
}

TEST_F(ProfileThreadSafeTest, TwoProgramsHoldingEachOthersFilesBothGiveWay)
{
    m_folder.vWrite("a.ini", "[S]\r\nk=a\r\n");
    m_folder.vWrite("b.ini", "[S]\r\nk=b\r\n");
    const CString strA = m_folder.strPath("a.ini"), strB = m_folder.strPath("b.ini");
    vResetEvent("child-holds");
    vResetEvent("parent-holds");
    CChildProcess child("double-lock", { std::string(strB), std::string(strA), "84" });
    ASSERT_TRUE(bWaitFor("child-holds", 10000));
    ASSERT_TRUE(bOpenProfile(strA, 2, FALSE));
    vSignal("parent-holds");
    // Both wait, both see the other wait, both close everything and fail.
    EXPECT_FALSE(bOpenProfile(strB, 2, FALSE));
    EXPECT_FALSE(bIsProfileOpen(strA));
    EXPECT_EQ(child.nWait(30000), 0) << "the child gave way as well";
    EXPECT_TRUE(bOpenProfile(strB, 2, FALSE));

    HKEY hKey = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Qel\\WaitStatus", 0, KEY_READ, &hKey), 0);
    for (const char* pszValue : { "KAP", "ZOL" }) {
        DWORD dw = 9, dwSize = sizeof(dw);
        EXPECT_EQ(RegQueryValueEx(hKey, pszValue, nullptr, nullptr, reinterpret_cast<BYTE*>(&dw), &dwSize), 0);
        EXPECT_EQ(dw, 0u) << pszValue;
    }
    RegCloseKey(hKey);
}

TEST_F(ProfileThreadSafeTest, TrussThreadsWantingEachOthersFilesDoNotWaitForEver)
{
    // In the truss program a cached profile holds its file's lock. This
    // thread holds A and reads B; the other holds B and reads A: the second
    // to ask gives B up for a while and takes it back afterwards.
    vProfileInitCalling(CProfileHandler::cTruss);
    m_folder.vWrite("a.ini", "[S]\r\nk=a\r\n");
    m_folder.vWrite("b.ini", "[S]\r\nk=b\r\n");
    const CString strA = m_folder.strPath("a.ini"), strB = m_folder.strPath("b.ini");
    ASSERT_TRUE(bOpenProfile(strA, 2, FALSE));
    std::atomic<bool> bHoldsB{false};
    std::string strReadByOther;
    int nModeAfter = 0;
    std::thread other([&] {
        if (!bOpenProfile(strB, 2, FALSE))
            return;
        bHoldsB = true;
        Sleep(300);  // until this thread waits for B
        strReadByOther = strReadSafe(strA, "k");
        nModeAfter = iGetProfileOpenMode(strB);
        bCloseProfile(strB);
    });
    while (!bHoldsB)
        Sleep(5);
    EXPECT_EQ(strReadSafe(strB, "k"), "b");
    EXPECT_TRUE(bCloseProfile(strA));
    other.join();
    EXPECT_EQ(strReadByOther, "a");
    EXPECT_EQ(nModeAfter, 2) << "B was opened again after the other thread read A";
    ClearProfileMultiThreadingInfo();
}

// A file another program never lets go of: the read gives up after its
// retries with the default instead of hanging.
TEST_F(ProfileThreadSafeTest, AReadOfAFileHeldThroughAllRetriesGivesTheDefault)
{
    m_folder.vWrite("held.ini", "[S]\r\nk=value\r\n");
    const CString strPath = m_folder.strPath("held.ini");
    HANDLE hHeld = CreateFile(strPath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
    const auto nStart = nNowMs();
    EXPECT_EQ(strReadSafe(strPath, "k"), "#");
    const auto nTaken = nNowMs() - nStart;
    EXPECT_GE(nTaken, 24000u) << "251 attempts 100 ms apart";
    EXPECT_LT(nTaken, 60000u);
    CloseHandle(hHeld);
    EXPECT_EQ(strReadSafe(strPath, "k"), "value");
}

} // namespace kvproftest
