#pragma once

#include <QByteArray>
#include <QObject>

// The HID controller as the box link uses it: finds devices by vendor and product id, opens ("checks
// out") one, writes output reports to it and hands over its input reports.
//
// The three events are emitted on the user-interface thread from the event loop, never from inside a
// call into the backend, so a handler may call back into it freely:
//   deviceChange  the set of HID devices changed; also once after start()
//   removal       a checked-out device was unplugged (it stays checked out until checkIn)
//   deviceData    one input report of a checked-out device
class HidBackend : public QObject {
    Q_OBJECT
public:
    // A checked-out device; 0 is none. Ids are not reused, so an event that arrives after its device was
    // checked back in can be recognised as stale.
    using Device = quint64;

    explicit HidBackend(QObject* parent = nullptr) : QObject(parent) {}
    ~HidBackend() override = default;

    // Begins watching for devices; deviceChange follows once from the event loop.
    virtual void start() = 0;

    // Opens the first present device with these ids that is not checked out yet; 0 when there is none
    // (or none can be opened).
    virtual Device checkOutByID(quint16 vendorId, quint16 productId) = 0;
    // Closes the device; its id is dead from then on.
    virtual void checkIn(Device device) = 0;

    // Bytes per output report, report id byte included (from the report descriptor).
    virtual int outputReportLength(Device device) const = 0;
    // False once the device has been unplugged, even before the removal event has been handled.
    virtual bool isPluggedIn(Device device) const = 0;
    // Writes one output report (report id first). False when it did not go out.
    virtual bool writeReport(Device device, const QByteArray& report) = 0;

    // The program is ending: no input report is handed over from now on and those waiting are
    // dropped, however fast the box talks. Writing still works (the session-end command).
    virtual void stopReports() {}

signals:
    void deviceChange();
    void removal(HidBackend::Device device, quint16 vendorId, quint16 productId);
    void deviceData(HidBackend::Device device, quint8 reportId, const QByteArray& data);
};
