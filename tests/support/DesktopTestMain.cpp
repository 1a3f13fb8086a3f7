// Shared main of the desktop tests: the application object on a real X display (the ctest entry runs each
// test under tests/support/desktop/on-desktop), then every test.
#include <QApplication>
#include <QtGlobal>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <iostream>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::cerr << "desktop tests need an X display: run them under tests/support/desktop/on-desktop\n";
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
