# The Debian package: cpack -G DEB in a tree configured as the release preset
# is (CI packages the release-tests tree its tests passed). Only the program and
# its data files have install rules, so tests and benchmarks never ship.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Pelmora developers")
set(CPACK_PACKAGE_CONTACT "Pelmora developers <${PELMORA_CONTACT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "home-loan calculator comparing two ways of repaying")
set(CPACK_PACKAGE_DESCRIPTION
  "Pelmora sets two ways of repaying a home loan side by side: equal installments,
where every monthly payment is the same, and equal principal, where the
payment falls month by month. Each panel recomputes on every keystroke,
shows the monthly figures, the total interest and a month-by-month schedule,
estimates an early payoff from housing provident fund money and prints
either schedule. The window is in Simplified Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/pelmora/pelmora")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked, but needed: the Chinese faces of the window and the banner, the
# printed face, and Qt's own texts (menus, print dialog, buttons) in Chinese.
# The X11 platform plugin comes with libqt6gui6 itself (Debian 12 ships
# libqxcb.so there; qt6-qpa-plugins holds only vnc and tuio).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-wqy-microhei, fonts-arphic-ukai, fonts-arphic-uming, qt6-translations-l10n")

include(CPack)
