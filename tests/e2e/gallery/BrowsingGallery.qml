import QtQuick
import Kavex

// The home screen's browsing views as they look in the app, for a visual check under Xvfb:
// the hero billboard, a top-10 shelf, a poster shelf, poster cards in each size class and the
// "Continuar viendo" shelf. Pictures come from the demo service at `serviceUrl`.
Rectangle {
    id: gallery

    property string serviceUrl
    readonly property var movieRows: [
        ["m01", "El Último Faro", "movie", "2021", "7.8", "Drama, Misterio"],
        ["s01", "Los Hijos del Volcán", "series", "2020", "8.3", "Drama, Aventura", 3],
        ["m03", "La Ciudad Sumergida", "movie", "2022", "8.2", "Aventura, Ciencia ficción"],
        ["a01", "Espada del Alba", "anime", "2021", "8.6", "Acción, Fantasía", 3],
        ["m15", "Cartas desde Marte", "movie", "2024", "8.1", "Ciencia ficción, Drama"],
        ["s04", "Abogados de Guardia", "series", "2018", "7.7", "Drama, Crimen", 4],
        ["m06", "El Jardín de los Relojes", "movie", "2023", "8.0", "Animación, Familia"],
        ["m12", "El Código Esmeralda", "movie", "2022", "7.3", "Acción, Misterio"],
        ["m05", "Operación Cóndor Rojo", "movie", "2020", "7.4", "Acción, Crimen"],
        ["m11", "Noches de Tango", "movie", "2014", "7.2", "Música, Romance"],
    ]
    readonly property var titles: MediaRecords.mediaItems(movieRows.map(row => ({
        _id: row[0], title: row[1], type: row[2], year: row[3], rating: row[4],
        genre: row[5], seasonsTotal: row[6] || 1, episodesTotal: row[2] === "movie" ? 0 : 8,
        synopsis: "Una historia de la demo de KAVEX para ver cómo se lee el texto sobre la imagen.",
        image_url: serviceUrl + "/images/poster/" + row[0] + ".jpg",
        banner_url: serviceUrl + "/images/banner/" + row[0] + ".jpg"
    })))
    readonly property var history: MediaRecords.watchHistoryItems([
        { mediaId: "s01", title: "Los Hijos del Volcán", type: "series", rawUrl: "kavex:s01/1/3",
          episodeTitle: "T1 · E3 · La grieta", positionMillis: 1500000, durationMillis: 2700000,
          bannerUrl: serviceUrl + "/images/banner/s01.jpg" },
        { mediaId: "m03", title: "La Ciudad Sumergida", type: "movie", rawUrl: "kavex:m03/1",
          positionMillis: 2400000, durationMillis: 6300000,
          bannerUrl: serviceUrl + "/images/banner/m03.jpg" },
        { mediaId: "m15", title: "Cartas desde Marte", type: "movie", rawUrl: "kavex:m15/1",
          positionMillis: 6000000, durationMillis: 6200000,
          imageUrl: serviceUrl + "/images/poster/m15.jpg" },
        { mediaId: "m99", title: "Sin imagen", type: "movie", rawUrl: "kavex:m99/1",
          positionMillis: 600000, durationMillis: 5400000 },
        { mediaId: "a01", title: "Espada del Alba", type: "anime", rawUrl: "kavex:a01/2/1",
          positionMillis: 300000, durationMillis: 1440000,
          bannerUrl: serviceUrl + "/images/banner/a01.jpg" },
    ])

    // Where the test puts the pointer: over the second card of the poster shelf.
    function hoverPoint() {
        const card = posterShelf.row.list.itemAtIndex(1)
        return card.mapToItem(gallery, card.width / 2, card.height / 2)
    }

    width: 1900
    height: 1060
    color: AppleTvTheme.page

    component Caption: Text {
        color: AppleTvTheme.secondaryText
        font.family: AppleTvTheme.fontFamily
        font.pixelSize: 12
    }

    Column {
        x: 0
        y: 0
        width: 1120
        spacing: 8

        HeroBillboard {
            objectName: "galleryBillboard"
            width: parent.width
            height: implicitHeight
            items: gallery.titles.slice(0, 4)
            windowWidth: 1280
            windowHeight: 720
            advanceInterval: 3600000
        }
        MediaShelf {
            width: parent.width
            title: "Top 10 en KAVEX"
            items: gallery.titles
            isTop10: true
            windowWidth: 1100
        }
        ContinueWatchingShelf {
            width: parent.width
            items: gallery.history
            windowWidth: 1100
        }
    }

    Column {
        x: 1140
        y: 16
        width: 760
        spacing: 18

        MediaShelf {
            id: posterShelf
            objectName: "galleryPosterShelf"
            width: parent.width
            title: "Series populares"
            items: gallery.titles.slice(1).concat(gallery.titles.slice(0, 1))
            seeAllVisible: true
            windowWidth: 1099
        }

        Caption { x: 24; text: "Clases de tamaño: diminuta 90 · pequeña 110 · media 124 · grande 150" }
        Row {
            x: 24
            spacing: 22
            Repeater {
                model: [90, 110, 124, 150]
                AppleTvCard {
                    required property var modelData
                    required property int index
                    objectName: index === 3 ? "galleryLargeCard" : ""
                    anchors.bottom: parent.bottom
                    width: modelData
                    height: modelData * 1.5
                    item: gallery.titles[[1, 0, 3, 5][index]]
                }
            }
            AppleTvCard {
                anchors.bottom: parent.bottom
                width: 150
                height: 225
                item: MediaRecords.mediaItem({ title: "Sin póster", type: "movie", rating: "6.5" })
            }
        }

        Caption { x: 24; text: "Continuar viendo con foco de teclado · tarjeta pequeña" }
        Row {
            x: 24
            spacing: 24
            ContinueWatchingCard {
                objectName: "galleryFocusedResume"
                width: 270
                height: 151.875
                entry: gallery.history[0]
                remainingText: ContinueWatchingRules.remainingText(entry)
            }
            ContinueWatchingCard {
                width: 190
                height: 106.875
                entry: gallery.history[2]
                remainingText: ContinueWatchingRules.remainingText(entry)
            }
        }
    }
}
