// A small X session manager for the scenario tests: the program joins it
// as a desktop's program joins the desktop's, and a scenario asks it to log
// out, as a user's log-out asks every program of the session.
//
// It prints the address programs find it at (the value for
// SESSION_MANAGER) as its first line, then reads commands from its input:
//   logout   asks every program to save, with leave to ask its user
//            (shutdown, any interaction); when all are done it prints
//            "ended" and tells them to end, or, when one cancelled, prints
//            "cancelled" and tells them the shutdown is off.
// It ends when its input ends.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One program that speaks the session protocol, made by newClient and deleted by closeConnection,
// or by bServe when its connection breaks. libSM hands the pointer back as manager_data with each
// callback, so it must stay valid until SmsCleanUp.
struct Client
{
    SmsConn sms = nullptr;
    bool bRegistered = false;
    // Set by vLogOut when it sends the save request and cleared by saveYourselfDone; a log-out
    // waits as long as it is set for some client.
    bool bSaving = false;
};

std::vector<Client*> g_aClients;
// A connection can be listed here before it has a Client: newClient runs later, when the program
// sets up the session protocol over it.
std::vector<IceConn> g_aConnections;
bool g_bCancelled = false;

void vRemoveConnection(IceConn ice)
{
    g_aConnections.erase(std::remove(g_aConnections.begin(), g_aConnections.end(), ice), g_aConnections.end());
}

Status registerClient(SmsConn sms, SmPointer data, char* pszPreviousId)
{
    auto* pClient = static_cast<Client*>(data);
    // The callback owns this string, which is null for a program new to the session. An earlier id
    // is not looked up; the program gets a fresh one either way.
    free(pszPreviousId);
    char* pszId = SmsGenerateClientID(sms);
    if (!pszId)
        pszId = strdup("1kvscenario");
    SmsRegisterClientReply(sms, pszId);
    free(pszId);
    pClient->bRegistered = true;
    return 1;
}

// Grants the request at once, without a queue, so two programs may be asking their users at the
// same time.
void interactRequest(SmsConn sms, SmPointer, int) { SmsInteract(sms); }

void interactDone(SmsConn, SmPointer, Bool bCancelShutdown)
{
    // Only notes the cancel: vLogOut keeps waiting for the other saves and reads the flag
    // afterwards. One cancel is enough, as a program that agrees later does not clear it.
    if (bCancelShutdown)
        g_bCancelled = true;
}

void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

// Phase two is granted straight away, without waiting for the other programs to finish their first
// phase.
void phase2Request(SmsConn sms, SmPointer) { SmsSaveYourselfPhase2(sms); }

void saveYourselfDone(SmsConn, SmPointer data, Bool)
{
    static_cast<Client*>(data)->bSaving = false;
}

void closeConnection(SmsConn sms, SmPointer data, int nReasons, char** ppszReasons)
{
    auto* pClient = static_cast<Client*>(data);
    SmFreeReasons(nReasons, ppszReasons);
    // The connection has to be fetched first, because SmsCleanUp frees sms.
    IceConn ice = SmsGetIceConnection(sms);
    SmsCleanUp(sms);
    // With negotiation left on, IceCloseConnection would first ask the other side whether it
    // agrees to close.
    IceSetShutdownNegotiation(ice, False);
    vRemoveConnection(ice);
    IceCloseConnection(ice);
    g_aClients.erase(std::remove(g_aClients.begin(), g_aClients.end(), pClient), g_aClients.end());
    delete pClient;
}

void setProperties(SmsConn, SmPointer, int nProps, SmProp** ppProps)
{
    // The callback owns the properties and the array that holds them. Nothing is stored, which is
    // why getProperties answers with an empty list.
    for (int i = 0; i < nProps; ++i)
        SmFreeProperty(ppProps[i]);
    free(ppProps);
}

void deleteProperties(SmsConn, SmPointer, int nNames, char** ppszNames)
{
    for (int i = 0; i < nNames; ++i)
        free(ppszNames[i]);
    free(ppszNames);
}

void getProperties(SmsConn sms, SmPointer) { SmsReturnProperties(sms, 0, nullptr); }

Status newClient(SmsConn sms, SmPointer, unsigned long* pMask, SmsCallbacks* pCallbacks, char**)
{
    auto* pClient = new Client;
    pClient->sms = sms;
    g_aClients.push_back(pClient);
    // The mask set at the end tells libSM which of these entries are filled in, so a callback
    // added here needs its bit there too.
    pCallbacks->register_client.callback = registerClient;
    pCallbacks->register_client.manager_data = pClient;
    pCallbacks->interact_request.callback = interactRequest;
    pCallbacks->interact_request.manager_data = pClient;
    pCallbacks->interact_done.callback = interactDone;
    pCallbacks->interact_done.manager_data = pClient;
    pCallbacks->save_yourself_request.callback = saveYourselfRequest;
    pCallbacks->save_yourself_request.manager_data = pClient;
    pCallbacks->save_yourself_phase2_request.callback = phase2Request;
    pCallbacks->save_yourself_phase2_request.manager_data = pClient;
    pCallbacks->save_yourself_done.callback = saveYourselfDone;
    pCallbacks->save_yourself_done.manager_data = pClient;
    pCallbacks->close_connection.callback = closeConnection;
    pCallbacks->close_connection.manager_data = pClient;
    pCallbacks->set_properties.callback = setProperties;
    pCallbacks->set_properties.manager_data = pClient;
    pCallbacks->delete_properties.callback = deleteProperties;
    pCallbacks->delete_properties.manager_data = pClient;
    pCallbacks->get_properties.callback = getProperties;
    pCallbacks->get_properties.manager_data = pClient;
    *pMask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
             SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
             SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
             SmsGetPropertiesProcMask;
    return 1;
}

// The scenario's programs run on the same machine, as the same user.
Bool acceptHost(char*) { return True; }

// Takes one new connection through the ICE handshake and lists it only once it is accepted. Other
// programs are not served meanwhile. The 5000 ms limit applies to each wait for data, not to the
// whole handshake; on a timeout or an I/O error the status is still not accepted, and the
// connection is closed below.
void vAccept(IceListenObj listen)
{
    IceAcceptStatus status;
    IceConn ice = IceAcceptConnection(listen, &status);
    if (!ice)
        return;
    IceConnectStatus connect;
    while ((connect = IceConnectionStatus(ice)) == IceConnectPending) {
        pollfd p{IceConnectionNumber(ice), POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0 || IceProcessMessages(ice, nullptr, nullptr) == IceProcessMessagesIOError)
            break;
    }
    if (IceConnectionStatus(ice) != IceConnectAccepted) {
        IceSetShutdownNegotiation(ice, False);
        IceCloseConnection(ice);
        return;
    }
    g_aConnections.push_back(ice);
}

// One round of waiting: new programs, their messages, the scenario's input
// (when bInput); false when the input ended.
bool bServe(const std::vector<IceListenObj>& aListen, bool bInput, std::string& strLine, int nTimeoutMs)
{
    std::vector<pollfd> aPoll;
    for (IceListenObj l : aListen)
        aPoll.push_back({IceGetListenConnectionNumber(l), POLLIN, 0});
    // A copy, because vAccept adds to g_aConnections and the callbacks remove from it during the
    // round, while the entries of aPoll must keep matching this list by position.
    const std::vector<IceConn> aConnections = g_aConnections;
    for (IceConn c : aConnections)
        aPoll.push_back({IceConnectionNumber(c), POLLIN, 0});
    if (bInput)
        aPoll.push_back({0, POLLIN, 0});
    // A timeout counts as a normal round, so that vLogOut can check its clients again; main passes
    // -1 and waits without limit.
    if (poll(aPoll.data(), nfds_t(aPoll.size()), nTimeoutMs) <= 0)
        return true;
    size_t i = 0;
    for (; i < aListen.size(); ++i)
        if (aPoll[i].revents & POLLIN)
            vAccept(aListen[i]);
    for (IceConn c : aConnections) {
        const pollfd& p = aPoll[i++];
        if (!(p.revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        // An earlier turn of this loop may have closed this connection, and its pointer must not
        // be used then.
        if (std::find(g_aConnections.begin(), g_aConnections.end(), c) == g_aConnections.end())
            continue;
        if (IceProcessMessages(c, nullptr, nullptr) == IceProcessMessagesIOError) {
            // A program that went without saying goodbye.
            for (Client* pClient : g_aClients)
                if (SmsGetIceConnection(pClient->sms) == c) {
                    // Erasing invalidates the iterators of the enclosing loop, so the break below
                    // has to follow. A client removed here no longer holds up a log-out that waits
                    // for its save.
                    g_aClients.erase(std::find(g_aClients.begin(), g_aClients.end(), pClient));
                    SmsCleanUp(pClient->sms);
                    delete pClient;
                    break;
                }
            vRemoveConnection(c);
            IceSetShutdownNegotiation(c, False);
            IceCloseConnection(c);
        }
    }
    // The input was added last, and i has moved past each listener and connection, including the
    // skipped ones. With one listener and two connections it is now 3.
    if (bInput && (aPoll[i].revents & (POLLIN | POLLHUP))) {
        char c;
        for (;;) {
            // Reads single bytes so that nothing after the newline is taken: a second command
            // stays in the descriptor, where the next poll sees it. Once a line has begun, this
            // blocks until its newline or the end of input.
            ssize_t n = read(0, &c, 1);
            if (n <= 0)
                return false;
            if (c == '\n')
                break;
            strLine.push_back(c);
        }
    }
    return true;
}

void vReply(const char* psz)
{
    printf("%s\n", psz);
    // Output to a pipe is buffered in blocks, so without the flush the scenario would not see the
    // line yet.
    fflush(stdout);
}

// Runs one log-out from request to verdict. Registered programs are marked and asked to save, then
// messages are served until no client is marked, either because it reported done or because it
// left the list. Only then is the cancel flag judged.
void vLogOut(const std::vector<IceListenObj>& aListen)
{
    g_bCancelled = false;
    for (Client* pClient : g_aClients)
        if (pClient->bRegistered) {
            pClient->bSaving = true;
            SmsSaveYourself(pClient->sms, SmSaveBoth, True, SmInteractStyleAny, False);
        }
    std::string strIgnored;
    for (;;) {
        const bool bSaving =
            std::any_of(g_aClients.begin(), g_aClients.end(), [](const Client* p) { return p->bSaving; });
        if (!bSaving)
            break;
        // Input is left unread here, so a command sent during a log-out is handled after it.
        // Messages end the wait early; 200 ms is just its upper limit.
        bServe(aListen, false, strIgnored, 200);
    }
    if (g_bCancelled) {
        for (Client* pClient : g_aClients)
            SmsShutdownCancelled(pClient->sms);
        vReply("cancelled");
        return;
    }
    for (Client* pClient : g_aClients)
        SmsDie(pClient->sms);
    vReply("ended");
}

} // namespace

int main()
{
    // Has the kernel kill this process when its parent dies, so that it does not outlive the
    // scenario that started it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    char szError[256] = {};
    // Registers the session protocol with ICE, so it has to come before any connection is served.
    if (!SmsInitialize("KapViewer scenarios", "1", newClient, nullptr, acceptHost, sizeof(szError), szError)) {
        fprintf(stderr, "kv_session_manager: %s\n", szError);
        return 1;
    }
    int nListen = 0;
    IceListenObj* pListen = nullptr;
    if (!IceListenForConnections(&nListen, &pListen, sizeof(szError), szError) || nListen == 0) {
        fprintf(stderr, "kv_session_manager: %s\n", szError);
        return 1;
    }
    std::vector<IceListenObj> aListen;
    for (int i = 0; i < nListen; ++i) {
        IceSetHostBasedAuthProc(pListen[i], acceptHost);
        aListen.push_back(pListen[i]);
    }
    char* pszIds = IceComposeNetworkIdList(nListen, pListen);
    vReply(pszIds);
    free(pszIds);
    for (;;) {
        // Fresh for each round: a round that only served programs leaves it empty, which matches
        // no command.
        std::string strLine;
        if (!bServe(aListen, true, strLine, -1))
            break;
        if (strLine == "logout")
            vLogOut(aListen);
    }
    IceFreeListenObjs(nListen, pListen);
    return 0;
}
