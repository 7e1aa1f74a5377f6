// Private to the platform: loaded modules and their resources.
#pragma once

#include "platform/win32/ui/WinResourceScript.h"

#include <map>
#include <string>

namespace kvui {

// A loaded library (or the program itself) with the resources it carries.
struct Module
{
    uint32_t nMagic = 0x4B564D44;
    std::string strName;
    void* pDl = nullptr;
    int nRefs = 1;
    kvres::Script script;
    std::map<std::pair<std::string, UINT>, std::string> files; // (type, id) -> bytes
    // A system library's functions by name (the platform's own), else null.
    const std::map<std::string, void*>* pExports = nullptr;
};

Module* moduleOf(HINSTANCE h);
// The program's own module: the framework's resources.
Module* frameworkModule();
// Makes a module from script text and files (tests, the framework's own
// resources). The module lives until FreeLibrary.
HINSTANCE makeModule(const std::string& strName, const std::string& strScript,
                     const std::map<std::pair<std::string, UINT>, std::string>& files, std::string& strError);
// Reads the blob the resource compiler writes into a library.
bool readResourceBlob(const unsigned char* pData, size_t nSize, Module& m, std::string& strError);

// The dialog template of an id: first in hInstance, then, with bChain, in
// the framework's resource chain (resource handle, framework module).
const kvres::DialogTemplate* findDialogTemplate(HINSTANCE hInstance, UINT nId, bool bChain);
bool findString(HINSTANCE hInstance, UINT nId, std::string& str, bool bChain);
const std::string* findFile(HINSTANCE hInstance, const std::string& strType, UINT nId, bool bChain);

// The framework's resource handle (AfxSetResourceHandle keeps it here so the
// window layer can search the chain without the framework).
void setResourceChainHead(HINSTANCE h);
HINSTANCE resourceChainHead();

} // namespace kvui
