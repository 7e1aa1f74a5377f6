// Files sent as attachments of a new mail message that the user completes
// and sends in the desktop's mail program. Two ways exist: the desktop's
// compose tool (xdg-email) with the files attached, tried first when the
// application INI's "AdvancedMethod" of section "Mail" is 1; and a draft
// message (a MIME file marked unsent) opened with the desktop's opener.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

class CArchive;

struct CMailAttachment
{
    CString m_strName;  // shown in the message
    CString m_strPath;  // full program path of the file
};
// An attachment in an archive: its shown name, then its path.
CArchive& operator<<(CArchive& ar, const CMailAttachment& file);
CArchive& operator>>(CArchive& ar, CMailAttachment& file);
typedef CArray<CMailAttachment, const CMailAttachment&> CMailAttachmentArray;

// 1 when a way to mail is available, else 0; worked out once per process.
int bIsMailAvailable();
// The same worked out afresh, for the first call and for tests.
int nWorkOutMailAvailability();
// The desktop's compose tool as a program path, empty when there is none.
CString strGetOutlookPath();
void vSendMail(const CMailAttachmentArray& arFiles, LPCTSTR lpszBody);
// True when the compose tool took the message.
bool bSendMailOutlook(const CMailAttachmentArray& arFiles, LPCTSTR lpszBody);
void vSendFileByMail(LPCTSTR lpszName, LPCTSTR lpszPath, LPCTSTR lpszBody);
void vEndWaitCursor();

// The draft as MIME bytes: multipart/mixed with the body (when given) as
// its first part and each attachment in base64, CRLF line ends. False, and
// the failing attachment's path in strError, when a file cannot be read.
bool bComposeMailMessage(const CMailAttachmentArray& arFiles, LPCTSTR lpszBody, const CString& strSubject,
                         const CString& strBoundary, CString& strMessage, CString& strError);
// A header word: the text itself when it is plain ASCII without specials,
// else RFC 2047 encoded words of the program's code page.
CString strMimeHeaderWord(const CString& strText);
// Base64 in lines of 76 characters, each ended by CRLF.
CString strBase64Lines(const char* pData, size_t nSize);
