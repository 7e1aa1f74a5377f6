// Fixtures of the profile, mapping and message-area tests: a private folder
// per test, the library's messages caught instead of shown, a fresh profile
// handler per test, and second processes of this test program that play a
// part given by name.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/brelutils/BrelUtilsBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kvproftest {

// One profile write: a null key deletes the section, a null value the key.
struct SIniWrite
{
    const char* pszSection;
    const char* pszKey;
    const char* pszValue;
};

// A file's bytes before and after a run of writes.
struct SIniWriteCase
{
    const char* pszName;
    const char* pszBefore;
    std::vector<SIniWrite> writes;
    const char* pszAfter;
};

// A fresh folder under the host's temporary folder, removed afterwards.
class CTempFolder
{
public:
    CTempFolder();
    ~CTempFolder();
    // The program path of a file in the folder.
    CString strPath(const char* pszName) const;
    std::string strHostPath(const char* pszName) const;
    void vWrite(const char* pszName, const std::string& strBytes) const;
    std::string strRead(const char* pszName) const;
    bool bExists(const char* pszName) const;

private:
    std::string m_strHost;
};

// The texts of the library's message boxes since the capture began.
class CMessageCapture
{
public:
    CMessageCapture();
    ~CMessageCapture();
    const std::vector<std::string>& texts() const;
    bool bSaw(const std::string& strText) const;
    void vClear();
};

// Every profile test gets its own handler (through a singleton manager),
// initialised for the roof program, and a folder.
class CProfileTest : public ::testing::Test
{
protected:
    CProfileTest();
    ~CProfileTest() override;
    std::unique_ptr<CMTSingletonManager> m_pManager;
    CTempFolder m_folder;
    CMessageCapture m_messages;
};

// A second process of this program that plays the part named pszRole with
// the given arguments; see ProfileChildren.cpp for the parts.
class CChildProcess
{
public:
    CChildProcess(const char* pszRole, const std::vector<std::string>& args);
    ~CChildProcess();
    // The exit code, or -1 when it did not end in time.
    int nWait(unsigned nMilliseconds);
    void vKill();

private:
    void* m_hProcess = nullptr;
};

// Named events shared with the children, private to this test run.
std::string strEventName(const char* pszName);
void vSignal(const char* pszName);
bool bWaitFor(const char* pszName, unsigned nMilliseconds);
void vResetEvent(const char* pszName);

// Milliseconds since some fixed point.
unsigned long long nNowMs();

} // namespace kvproftest
