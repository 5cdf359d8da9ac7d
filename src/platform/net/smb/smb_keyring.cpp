/*
 * Stores, finds and removes remembered SMB credentials in the secret service through libsecret,
 * which is opened at run time with dlopen. Secret() resolves every libsecret and GLib call needed
 * once, and returns null if any one is missing. Each public function returns early when Secret()
 * is null, so the helpers below call it without checking. Each request builds an attribute table
 * keyed by the case-folded server name under this file's schema. It then makes one synchronous
 * call, and a Deadline cancels that call's cancellable after smbKeyringTimeoutMs.
 */
#include "smb_keyring.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <string.h>

#include <dlfcn.h>
#include <libsecret/secret.h>

#include "platform/kernel/host_path.h"

namespace {

// libsecret and the GLib calls that go with it, looked up in the library when the first
// call needs them rather than linked: start-up loads nothing that only a password needs,
// and a machine without the library remembers nothing. The GLib functions are reached
// through libsecret's handle, under names of our own, so that nothing here stands in for
// the GLib the rest of the process may use.
struct SecretCalls {
    // Each pointer takes the type of the declared function it is filled from, so calls through it
    // are checked against the libsecret and GLib headers.
    decltype(&::g_cancellable_new) cancellableNew;
    decltype(&::g_cancellable_cancel) cancel;
    decltype(&::g_object_unref) objectUnref;
    decltype(&::g_hash_table_new) tableNew;
    decltype(&::g_hash_table_insert) tableInsert;
    decltype(&::g_hash_table_lookup) tableLookup;
    decltype(&::g_hash_table_unref) tableUnref;
    decltype(&::g_str_hash) strHash;
    decltype(&::g_str_equal) strEqual;
    decltype(&::g_error_free) errorFree;
    decltype(&::g_list_free_full) listFreeFull;
    decltype(&::secret_service_search_sync) search;
    decltype(&::secret_item_get_secret) itemSecret;
    decltype(&::secret_item_get_attributes) itemAttributes;
    decltype(&::secret_value_get_text) valueText;
    decltype(&::secret_value_unref) valueUnref;
    decltype(&::secret_password_storev_sync) store;
    decltype(&::secret_password_clearv_sync) clear;
};

template <typename Function>
bool Find(void* library, const char* name, Function& function)
{
    // Stores whatever dlsym returns, null included. The caller's && chain therefore stops at the
    // first missing name, and Secret() then reports the whole set as absent.
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

// Null without the library, or with one that lacks a call we need.
const SecretCalls* Secret()
{
    // A function-local static is initialized once, even when several threads call it first. So the
    // library is opened and searched at most once per process, and a failure is also remembered as
    // null.
    static const SecretCalls* const calls = []() -> const SecretCalls* {
        // RTLD_LOCAL keeps the library's symbols out of the global namespace, so they are reached
        // only through dlsym on this handle.
        void* library = ::dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return nullptr;
        // Static, so the pointer returned from the lambda stays valid for the whole process.
        static SecretCalls found;
        const bool complete =
            Find(library, "g_cancellable_new", found.cancellableNew) &&
            Find(library, "g_cancellable_cancel", found.cancel) && Find(library, "g_object_unref", found.objectUnref) &&
            Find(library, "g_hash_table_new", found.tableNew) &&
            Find(library, "g_hash_table_insert", found.tableInsert) &&
            Find(library, "g_hash_table_lookup", found.tableLookup) &&
            Find(library, "g_hash_table_unref", found.tableUnref) && Find(library, "g_str_hash", found.strHash) &&
            Find(library, "g_str_equal", found.strEqual) && Find(library, "g_error_free", found.errorFree) &&
            Find(library, "g_list_free_full", found.listFreeFull) &&
            Find(library, "secret_service_search_sync", found.search) &&
            Find(library, "secret_item_get_secret", found.itemSecret) &&
            Find(library, "secret_item_get_attributes", found.itemAttributes) &&
            Find(library, "secret_value_get_text", found.valueText) &&
            Find(library, "secret_value_unref", found.valueUnref) &&
            Find(library, "secret_password_storev_sync", found.store) &&
            Find(library, "secret_password_clearv_sync", found.clear);
        return complete ? &found : nullptr;
    }();
    return calls;
}

// Our own schema, so that removing a refused password never touches what other programs
// keep for the same server.
const SecretSchema schema = {
    "org.tarnwick.NetworkCredentials",
    SECRET_SCHEMA_NONE,
    {
        {"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
        {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
        {"domain", SECRET_SCHEMA_ATTRIBUTE_STRING},
        {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
    },
    0,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

// A server's name as the service keeps it: A-Z folded, as we compare server names.
std::string ServerKey(std::u16string_view server)
{
    // Only ASCII A-Z is folded, so "FileSrv" becomes "filesrv". UTF-8 bytes of other characters
    // are all 0x80 or above and pass through unchanged.
    std::string key = Utf16ToUtf8(std::u16string(server));
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

// Cancels the call it guards once smbKeyringTimeoutMs have passed.
class Deadline {
public:
    // cancellable_ is declared first and watch_ last, so the watcher thread starts only after the
    // cancellable, mutex, condition variable and flag it uses exist.
    Deadline() : cancellable_(Secret()->cancellableNew()), watch_([this] { Watch(); }) {}
    ~Deadline()
    {
        {
            // done_ is set under the lock before notifying, so the watcher cannot miss the wake-up
            // between checking done_ and waiting.
            std::lock_guard guard(lock_);
            done_ = true;
        }
        ended_.notify_one();
        // Joining before the unref guarantees the watcher never cancels a cancellable that has
        // already been freed.
        watch_.join();
        Secret()->objectUnref(cancellable_);
    }
    GCancellable* cancellable() const { return cancellable_; }

private:
    void Watch()
    {
        std::unique_lock guard(lock_);
        // With a predicate, wait_for returns false only when the time ran out with done_ still
        // false. Only then is the guarded call cancelled.
        if (!ended_.wait_for(guard, std::chrono::milliseconds(smbKeyringTimeoutMs), [this] { return done_; }))
            Secret()->cancel(cancellable_);
    }

    GCancellable* cancellable_;
    std::mutex lock_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread watch_;
};

// Attributes of the schema; the strings stay owned by the caller.
class Attributes {
public:
    // The table uses no destroy functions, so it neither copies nor frees its keys and values.
    // Each string passed to Set must outlive the table, which is why callers declare their strings
    // before the Attributes.
    Attributes() : table_(Secret()->tableNew(Secret()->strHash, Secret()->strEqual)) {}
    ~Attributes() { Secret()->tableUnref(table_); }
    void Set(const char* name, const std::string& value)
    {
        // The casts only fit GLib's untyped pointers; nothing is written through them.
        Secret()->tableInsert(table_, const_cast<char*>(name), const_cast<char*>(value.c_str()));
    }
    GHashTable* table() const { return table_; }

private:
    GHashTable* table_;
};

std::u16string AttributeOf(GHashTable* attributes, const char* name)
{
    const auto* value = static_cast<const char*>(Secret()->tableLookup(attributes, name));
    // A missing attribute gives an empty string rather than failing the lookup.
    return value ? DecodeHostName(value) : std::u16string();
}

} // namespace

bool FindRememberedSmbCredentials(std::u16string_view server, SmbCredentials& credentials)
{
    if (!Secret())
        return false;
    const std::string key = ServerKey(server);
    Attributes attributes;
    attributes.Set("server", key);
    Deadline deadline;
    GError* error = nullptr;
    // Blocks until the service answers or the Deadline cancels. LOAD_SECRETS lets the secret be
    // read without a further call, and UNLOCK asks for a locked collection to be opened.
    GList* items = Secret()->search(nullptr, &schema, attributes.table(),
                                    static_cast<SecretSearchFlags>(SECRET_SEARCH_LOAD_SECRETS | SECRET_SEARCH_UNLOCK),
                                    deadline.cancellable(), &error);
    // The error is only freed: a failed or cancelled search falls through with no items and
    // returns false.
    if (error)
        Secret()->errorFree(error);
    bool found = false;
    // Only the first match is read. `credentials` is written only when a password text exists, so
    // on false it keeps its old contents.
    if (items) {
        auto* item = static_cast<SecretItem*>(items->data);
        if (SecretValue* secret = Secret()->itemSecret(item)) {
            if (const gchar* password = Secret()->valueText(secret)) {
                GHashTable* stored = Secret()->itemAttributes(item);
                credentials.user = AttributeOf(stored, "user");
                credentials.domain = AttributeOf(stored, "domain");
                credentials.password = Utf8ToUtf16(password);
                // The attribute table from itemAttributes is released here after its strings have
                // been decoded.
                Secret()->tableUnref(stored);
                found = true;
            }
            Secret()->valueUnref(secret);
        }
    }
    // Frees the list and drops the reference on each item it holds.
    Secret()->listFreeFull(items, Secret()->objectUnref);
    return found;
}

bool RememberSmbCredentials(std::u16string_view server, const SmbCredentials& credentials)
{
    if (!Secret())
        return false;
    // One entry per server: an older one with another user name goes first.
    ForgetRememberedSmbCredentials(server);
    // These strings are declared before `attributes` so they outlive the table that points into
    // them.
    const std::string key = ServerKey(server);
    const std::string user = Utf16ToUtf8(credentials.user);
    const std::string domain = Utf16ToUtf8(credentials.domain);
    // Not const, so the UTF-8 copy can be wiped once the service has it.
    std::string password = Utf16ToUtf8(credentials.password);
    const std::string label = "Network password for \\\\" + Utf16ToUtf8(std::u16string(server));
    Attributes attributes;
    attributes.Set("server", key);
    attributes.Set("user", user);
    attributes.Set("domain", domain);
    Deadline deadline;
    GError* error = nullptr;
    const bool stored = Secret()->store(&schema, attributes.table(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                        password.c_str(), deadline.cancellable(), &error);
    // Wipes only this local copy; credentials.password is left as it was.
    explicit_bzero(password.data(), password.size());
    if (error)
        Secret()->errorFree(error);
    return stored;
}

void ForgetRememberedSmbCredentials(std::u16string_view server)
{
    if (!Secret())
        return;
    const std::string key = ServerKey(server);
    Attributes attributes;
    attributes.Set("server", key);
    Deadline deadline;
    GError* error = nullptr;
    // Matches on the server attribute alone, so every entry kept for that key is removed, whatever
    // its user or domain. Errors are dropped.
    Secret()->clear(&schema, attributes.table(), deadline.cancellable(), &error);
    if (error)
        Secret()->errorFree(error);
}
