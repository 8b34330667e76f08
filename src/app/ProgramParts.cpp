#include "app/ProgramParts.h"

#include "app/HidBackendFactory.h"
#include "platform/linux/SessionActivity.h"

#include <QApplication>

ProgramParts::ProgramParts(std::unique_ptr<AppWindows> windows)
    : activity(createUserActivity(clock, pointer)),
      program(ProgramSettings::load(settings)),
      hid(createHidBackend(program.box, settings, true)),
      waits(clock),
      service(http, program.serviceUrl, waits, clock),
      ctx{state, settings, clock, pointer, *activity, screen, shell, protector, *windows, *hid, waits,
          program, QApplication::applicationFilePath(), &service},
      windows_(std::move(windows))
{
    windows_->setContext(&ctx);
}
