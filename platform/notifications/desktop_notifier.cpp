/*
 * Speaks the desktop notification protocol over D-Bus with libdbus, one short-lived connection per
 * call. Show and Close follow the same path: Open connects and registers, a method call message is
 * filled in, and Call sends it and blocks for the reply. Nothing is kept between calls, so the id
 * Show returns is the caller's one handle for a later Close. The unique_ptr wrappers release
 * connection and messages on every early return.
 */
#include "platform/notifications/desktop_notifier.h"

#include "core/system/logger.h"
#include "platform/notifications/game_notification.h"

#include <dbus/dbus.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
// kService also serves as the interface name in the method calls below; the object path is the
// same name written with slashes.
constexpr const char* kObject = "/org/freedesktop/Notifications";
// The longest a call holds up its thread while the server stays silent; after that it counts as
// failed.
constexpr int kReplyTimeoutMs = 5000;

// libdbus wants a private connection closed before its last reference goes, so close has to come
// before unref.
struct ConnectionCloser {
    void operator()(DBusConnection* connection) const {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
using Connection = std::unique_ptr<DBusConnection, ConnectionCloser>;
struct MessageUnref {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

// A private connection to the session bus, registered; nothing (and a log line) when none.
Connection Open() {
    // An empty variable is treated like an unset one, here and in BusAvailable, so both agree on
    // whether there is a bus to try.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address) {
        engine::Logger::Warning("No session bus (DBUS_SESSION_BUS_ADDRESS is not set): the notification is not shown");
        return nullptr;
    }
    DBusError error;
    dbus_error_init(&error);
    Connection connection(dbus_connection_open_private(address, &error));
    // A connection opened by address must register with the bus before it may send other messages.
    // A failed registration drops the connection, so both kinds of failure end in the branch
    // below, with the reason still in `error`.
    if (connection && !dbus_bus_register(connection.get(), &error)) connection.reset();
    if (!connection) {
        engine::Logger::Error(std::string("Cannot reach the session bus: ") + (error.message ? error.message : "unknown error"));
        dbus_error_free(&error);
        return nullptr;
    }
    // With this flag on, libdbus ends the whole process when the connection drops; losing the bus
    // must not take the game with it.
    dbus_connection_set_exit_on_disconnect(connection.get(), false);
    return connection;
}

// Sends `call` and waits for the answer; nothing (and a log line) on an error.
Message Call(DBusConnection* connection, DBusMessage* call, const char* what) {
    DBusError error;
    dbus_error_init(&error);
    // An error reply from the server also comes back as null with `error` filled in, so a reply in
    // hand means the call succeeded. The caller still owns `call`.
    Message reply(dbus_connection_send_with_reply_and_block(connection, call, kReplyTimeoutMs, &error));
    if (!reply) {
        engine::Logger::Error(std::string("The notification server did not ") + what + ": " +
                              (error.message ? error.message : "no answer"));
        // The error owns its message text, so it is freed only after the log line has used it.
        dbus_error_free(&error);
    }
    return reply;
}

void AppendString(DBusMessageIter* iter, const std::string& text) {
    // libdbus takes the address of the value, which for a string is the address of a char pointer,
    // hence the local variable. The text is copied into the message, so it need not outlive this
    // call.
    const char* value = text.c_str();
    dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &value);
}

// One entry of the hints dictionary, a text.
void AppendHint(DBusMessageIter* hints, const char* name, const std::string& text) {
    DBusMessageIter entry, variant;
    // A dictionary entry takes no signature for its contents, so nullptr is passed; the variant
    // below has to name its own, "s". Containers are closed innermost first.
    dbus_message_iter_open_container(hints, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    AppendString(&entry, name);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &variant);
    AppendString(&variant, text);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(hints, &entry);
}

}  // namespace

// Looks at the environment only; a bus that is named but does not answer still gives true.
bool DesktopNotifier::BusAvailable() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return address && *address;
}

std::optional<uint32_t> DesktopNotifier::Show(const GameNotification& notification) {
    Connection connection = Open();
    if (!connection) return std::nullopt;
    Message call(dbus_message_new_method_call(kService, kObject, kService, "Notify"));
    if (!call) return std::nullopt;
    DBusMessageIter args;
    // The arguments have no names on the wire, so their order and types must match Notify's
    // signature, susssasa{sv}i. Adding, dropping or swapping one makes the server refuse the call.
    dbus_message_iter_init_append(call.get(), &args);
    AppendString(&args, kApplicationName);
    // Zero asks for a new notification instead of replacing one already shown.
    const dbus_uint32_t replaces = 0;
    dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces);
    AppendString(&args, kIconName);
    AppendString(&args, notification.Title);
    AppendString(&args, notification.Body);
    // No buttons are offered, but the empty array must still be appended to hold its place in the
    // signature.
    DBusMessageIter actions;
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions);
    dbus_message_iter_close_container(&args, &actions);
    // Hints: the channel as the category, so a desktop can sort the game's notifications, and
    // the desktop entry, so it files them under the game.
    DBusMessageIter hints;
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
    // A Group of "daily" gives the category "x-shuttle-trails.daily".
    AppendHint(&hints, "category", "x-shuttle-trails." + notification.Group);
    AppendHint(&hints, "desktop-entry", kDesktopEntry);
    dbus_message_iter_close_container(&args, &hints);
    const dbus_int32_t expire = -1;  // the server's default
    dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);

    Message reply = Call(connection.get(), call.get(), "show the notification");
    if (!reply) return std::nullopt;
    dbus_uint32_t id = 0;
    DBusError error;
    dbus_error_init(&error);
    // Checks that the reply really carries an unsigned 32-bit number before `id` is used; a reply
    // of another shape counts as a failure.
    if (!dbus_message_get_args(reply.get(), &error, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) {
        engine::Logger::Error(std::string("The notification server's answer is not an id: ") +
                              (error.message ? error.message : ""));
        dbus_error_free(&error);
        return std::nullopt;
    }
    return id;
}

bool DesktopNotifier::Close(uint32_t serverId) {
    Connection connection = Open();
    if (!connection) return false;
    Message call(dbus_message_new_method_call(kService, kObject, kService, "CloseNotification"));
    if (!call) return false;
    const dbus_uint32_t id = serverId;
    dbus_message_append_args(call.get(), DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    // The reply carries no value of interest; that one came at all instead of an error is the
    // result.
    return Call(connection.get(), call.get(), "close the notification") != nullptr;
}

}  // namespace platform
