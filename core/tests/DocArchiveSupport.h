// Storing a record through an archive whose document is a given project,
// at a chosen file format, and reading the bytes back the same way: the
// record tests of every folder check their stored forms with these.
#pragma once

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"

#include <functional>
#include <vector>

inline std::vector<BYTE> aStoreInDoc(CKapDoc& doc, short nFormat, const std::function<void(CArchive&)>& write)
{
    doc.m_nFormatVersion = nFormat;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        write(ar);
        ar.Close();
    }
    std::vector<BYTE> aBytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(aBytes.data(), (UINT)aBytes.size());
    return aBytes;
}

// True when the reader consumed every stored byte.
inline bool bLoadFromDoc(CKapDoc& doc, short nFormat, std::vector<BYTE>& aBytes, const std::function<void(CArchive&)>& read)
{
    doc.m_nFormatVersion = nFormat;
    CMemFile file(aBytes.data(), (UINT)aBytes.size());
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    read(ar);
    ar.Close();
    return file.GetPosition() == file.GetLength();
}
