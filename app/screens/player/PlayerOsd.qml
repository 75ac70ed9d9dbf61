pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OrbitPlayer

// The player's on-screen display: top bar, centre controls and bottom panel. Fades over 200 ms
// and takes no pointer input while hidden.
Item {
    id: osd

    required property PlayerScreenState playerState
    readonly property VideoController controller: playerState.controller
    readonly property bool live: playerState.isLive
    readonly property bool ready: controller !== null && controller.initialized

    signal tracksRequested()

    opacity: playerState.osdVisible ? 1 : 0
    enabled: playerState.osdVisible
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 200 } }

    component OsdText: Text {
        color: "white"
        font.family: OrbitTheme.fontFamily
        font.pixelSize: 14
    }

    component OsdIconButton: ToolButton {
        id: iconButton
        property string iconName: ""
        property string tip: ""
        implicitWidth: 44
        implicitHeight: 44
        ToolTip.visible: tip !== "" && hovered
        ToolTip.text: tip
        contentItem: IconText { icon: iconButton.iconName; size: 24; color: "white" }
        background: Rectangle { radius: 22; color: iconButton.hovered ? "#33FFFFFF" : "transparent" }
    }

    component OsdPillButton: Button {
        id: pill
        property string iconName: ""
        implicitHeight: 36
        contentItem: RowLayout {
            spacing: 6
            IconText { visible: pill.iconName !== ""; icon: pill.iconName; size: 18; color: "white" }
            OsdText { visible: pill.text !== ""; text: pill.text; font.pixelSize: 13; font.weight: Font.DemiBold }
        }
        background: Rectangle {
            radius: 10
            color: pill.hovered ? "#33FFFFFF" : "#1FFFFFFF"
            border.color: "#26FFFFFF"
        }
    }

    // --- Top bar -------------------------------------------------------------------------------
    Rectangle {
        id: topBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 96
        gradient: Gradient {
            GradientStop { position: 0; color: "#E6000000" }
            GradientStop { position: 1; color: "#00000000" }
        }
        RowLayout {
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
            spacing: 14
            OsdPillButton {
                objectName: "osdBack"
                text: "Voltar"
                iconName: "arrow_back"
                onClicked: osd.playerState.close()
            }
            Rectangle {
                objectName: "typeBadge"
                implicitWidth: badgeText.implicitWidth + 16
                implicitHeight: 24
                radius: 6
                color: osd.live ? OrbitTheme.error : OrbitTheme.brandGreen
                OsdText {
                    id: badgeText
                    anchors.centerIn: parent
                    text: osd.playerState.typeBadge
                    color: osd.live ? "white" : "black"
                    font.pixelSize: 11
                    font.weight: Font.Black
                }
            }
            OsdText {
                objectName: "osdTitle"
                Layout.fillWidth: true
                text: osd.playerState.currentTitle
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 18
                font.weight: Font.Bold
            }
            OsdPillButton {
                objectName: "channelListButton"
                visible: osd.live
                // On narrow windows the icon alone leaves the title its room.
                text: osd.width < 600 ? "" : "Lista de Canais"
                iconName: "menu"
                onClicked: {
                    osd.playerState.showChannelList = !osd.playerState.showChannelList
                    osd.playerState.resetOsdTimer()
                }
            }
        }
    }

    // --- Centre controls (over a picture only; the loading and error views have their own) -----
    Row {
        anchors.centerIn: parent
        visible: osd.ready
        spacing: 32
        OsdCircleButton {
            objectName: "rewindButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: !osd.live
            icon: "replay_10"
            onTapped: osd.playerState.seekRelative(-10)
        }
        OsdCircleButton {
            objectName: "playPauseButton"
            anchors.verticalCenter: parent.verticalCenter
            primary: true
            diameter: 64
            iconSize: 40
            icon: osd.controller && osd.controller.playing ? "pause" : "play_arrow"
            onTapped: osd.playerState.togglePlayPause()
        }
        OsdCircleButton {
            objectName: "forwardButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: !osd.live
            icon: "forward_10"
            onTapped: osd.playerState.seekRelative(10)
        }
    }

    // --- Bottom panel --------------------------------------------------------------------------
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: bottomColumn.implicitHeight + 64
        gradient: Gradient {
            GradientStop { position: 0; color: "#00000000" }
            GradientStop { position: 1; color: "#F2000000" }
        }

        ColumnLayout {
            id: bottomColumn
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 20 }
            spacing: 10

            // Now and next of a live channel.
            Rectangle {
                objectName: "nowNextBox"
                Layout.fillWidth: true
                Layout.maximumWidth: 560
                visible: osd.live && osd.playerState.currentProgram.title !== undefined
                implicitHeight: nowColumn.implicitHeight + 20
                radius: 12
                color: "#99000000"
                border.color: "#1FFFFFFF"
                ColumnLayout {
                    id: nowColumn
                    anchors { fill: parent; margins: 10 }
                    spacing: 6
                    RowLayout {
                        spacing: 8
                        IconText { icon: "live_tv"; size: 18; color: OrbitTheme.brandGreen }
                        OsdText {
                            Layout.fillWidth: true
                            text: osd.playerState.currentProgram.title ?? ""
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.weight: Font.Bold
                        }
                        Rectangle {
                            visible: (osd.playerState.currentProgram.formattedTime ?? "") !== ""
                            implicitWidth: timeChip.implicitWidth + 12
                            implicitHeight: 20
                            radius: 6
                            color: OrbitTheme.brandGreenAlpha(0x33)
                            OsdText {
                                id: timeChip
                                anchors.centerIn: parent
                                text: osd.playerState.currentProgram.formattedTime ?? ""
                                font.pixelSize: 11
                                color: OrbitTheme.brandGreenLight
                            }
                        }
                    }
                    ProgressBar {
                        Layout.fillWidth: true
                        visible: (osd.playerState.currentProgram.progress ?? 0) > 0
                        value: osd.playerState.currentProgram.progress ?? 0
                        implicitHeight: 3
                        background: Rectangle { implicitHeight: 3; color: "#33FFFFFF"; radius: 2 }
                        contentItem: Item {
                            Rectangle {
                                width: parent.width * osd.playerState.currentProgram.progress
                                height: 3
                                radius: 2
                                color: OrbitTheme.brandGreen
                            }
                        }
                    }
                    OsdText {
                        objectName: "nextProgram"
                        visible: (osd.playerState.nextProgram.title ?? "") !== ""
                        text: "A seguir: " + (osd.playerState.nextProgram.title ?? "") + " ("
                              + (osd.playerState.nextProgram.formattedTime ?? "") + ")"
                        color: OrbitTheme.textSecondary
                        font.pixelSize: 12
                    }
                }
            }

            // Position, slider and duration of films and episodes.
            RowLayout {
                Layout.fillWidth: true
                visible: !osd.live && osd.ready
                spacing: 12
                OsdText {
                    objectName: "positionText"
                    text: osd.controller ? osd.playerState.formatDuration(osd.controller.position) : ""
                    font.pixelSize: 13
                }
                Slider {
                    id: slider
                    objectName: "positionSlider"
                    Layout.fillWidth: true
                    readonly property int durationSeconds: osd.controller ? Math.floor(osd.controller.duration) : 0
                    from: 0
                    to: durationSeconds > 0 ? durationSeconds : 1
                    stepSize: 1
                    value: osd.controller ? Math.max(0, Math.min(Math.floor(osd.controller.position), durationSeconds)) : 0
                    onMoved: {
                        osd.playerState.seekTo(Math.floor(value))
                        osd.playerState.resetOsdTimer()
                    }
                    background: Rectangle {
                        x: slider.leftPadding
                        y: slider.topPadding + slider.availableHeight / 2 - height / 2
                        width: slider.availableWidth
                        height: 4
                        radius: 2
                        color: "#33FFFFFF"
                        Rectangle {
                            width: slider.visualPosition * parent.width
                            height: parent.height
                            radius: 2
                            color: OrbitTheme.brandGreen
                        }
                    }
                    handle: Rectangle {
                        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                        y: slider.topPadding + slider.availableHeight / 2 - height / 2
                        width: 14
                        height: 14
                        radius: 7
                        color: OrbitTheme.brandGreen
                    }
                }
                OsdText {
                    objectName: "durationText"
                    text: osd.controller ? osd.playerState.formatDuration(osd.controller.duration) : ""
                    font.pixelSize: 13
                }
            }

            // Buttons.
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                OsdIconButton {
                    iconName: osd.controller && osd.controller.playing ? "pause" : "play_arrow"
                    onClicked: osd.playerState.togglePlayPause()
                }
                OsdIconButton {
                    objectName: "muteButton"
                    iconName: osd.controller && osd.controller.volume === 0 ? "volume_off" : "volume_up"
                    onClicked: osd.playerState.toggleMute()
                }
                Item { Layout.fillWidth: true }
                OsdPillButton {
                    objectName: "aspectButton"
                    text: osd.playerState.aspectLabel
                    iconName: "aspect_ratio"
                    onClicked: osd.playerState.cycleAspectRatio()
                }
                OsdPillButton {
                    objectName: "speedButton"
                    visible: !osd.live
                    text: osd.playerState.speedLabel
                    iconName: "speed"
                    onClicked: osd.playerState.cyclePlaybackSpeed()
                }
                OsdPillButton {
                    objectName: "tracksButton"
                    text: "Áudio / Legenda"
                    iconName: "subtitles"
                    onClicked: osd.tracksRequested()
                }
                OsdIconButton {
                    objectName: "reconnectButton"
                    iconName: "refresh"
                    tip: "Reconectar Stream"
                    onClicked: osd.playerState.reconnect()
                }
            }
        }
    }
}
