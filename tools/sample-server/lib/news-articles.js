'use strict';
// The news the sample server holds: seven columns, their articles with HTML
// bodies, the important news of the list columns, the call for
// contributions and the comments already written. The home feed names the
// same columns and articles, so a tap there opens something that exists.

const COLUMNS = [
  { id: 1, name: '时政热点' },
  { id: 2, name: '申论热评' },
  { id: 3, name: '面霸课堂' },
  { id: 4, name: '狮笑世事' },
  { id: 5, name: '经验分享' },
  { id: 6, name: '招考公告' },
  { id: 7, name: '备考资料' },
];

const SOURCES = ['人民网', '新华网', '光明日报', '中国青年报', '半月谈', '求是网', '央视新闻', '经济日报'];

// Titles per column, newest first. Column 1 has 23 (pages of 10, 10, 3),
// column 2 exactly 10, column 3 nine, column 4 a single article.
const TITLES = {
  1: [
    '国务院常务会议部署进一步稳就业举措',
    '全国统一大市场建设迈出新步伐',
    '新修订的《公务员法》实施条例要点解读',
    '乡村振兴战略实施五周年成效综述',
    '数字政府建设指导意见发布，政务服务“一网通办”提速',
    '国家发展改革委：今年新增减税降费超万亿元',
    '生态环境部通报重点流域水质改善情况',
    '多部门联合开展新就业形态劳动者权益保障行动',
    '全国人大常委会审议民营经济促进法草案',
    '住建部：城市更新行动全面推进老旧小区改造',
    '央行宣布降准0.25个百分点，释放长期资金约5000亿元',
    '教育部部署义务教育“双减”工作深化落实',
    '国家医保局：新版医保药品目录新增药品91种',
    '中央经济工作会议明确明年经济工作重点任务',
    '“一带一路”国际合作高峰论坛成果清单发布',
    '国家统计局：前三季度国内生产总值同比增长5.2%',
    '全面推进美丽中国建设的意见印发',
    '农业农村部：全年粮食产量再创历史新高',
    '交通运输部推动农村公路高质量发展',
    '国务院印发《关于加快建设全国统一大市场的意见》',
    '科技部发布国家重点研发计划年度项目指南',
    '商务部：消费品以旧换新活动带动销售额增长',
    '中共中央办公厅印发《关于在全党大兴调查研究的工作方案》',
  ],
  2: [
    '申论热评：以“小切口”推动基层治理“大变化”',
    '申论热评：让“数字红利”惠及更多老年人',
    '申论热评：文化自信从守护非遗开始',
    '申论热评：营商环境是地方发展的“软实力”',
    '申论热评：以绿色发展擦亮乡村振兴底色',
    '申论热评：青年就业需要多方“搭把手”',
    '申论热评：治理“指尖上的形式主义”',
    '申论热评：让城市更新留住“烟火气”',
    '申论热评：守牢粮食安全这根弦',
    '申论热评：科技创新要在“从0到1”上下功夫',
  ],
  3: [
    '面霸课堂：结构化面试综合分析题的答题框架',
    '面霸课堂：组织管理题如何做到“有血有肉”',
    '面霸课堂：人际关系题的三个得分点',
    '面霸课堂：应急应变题先稳情绪再解决问题',
    '面霸课堂：无领导小组讨论中的角色选择',
    '面霸课堂：面试着装与礼仪细节',
    '面霸课堂：情景模拟题的语言表达技巧',
    '面霸课堂：自我认知题怎样说出真实的自己',
    '面霸课堂：考前一周的面试冲刺安排',
  ],
  4: ['狮笑世事：小区门口的“共享菜园”'],
  5: [
    '经验分享：在职备考一年，我是怎样上岸的',
    '经验分享：申论从55分到72分，我只做对了三件事',
    '经验分享：二战国考的复盘与心得',
  ],
  6: [
    '2027年度中央机关公务员招考公告发布，计划招录3.9万人',
    '2027年浙江省考试录用公务员公告',
    '2027年江苏省考试录用公务员公告',
    '2027年广东省考试录用公务员公告',
    '2027年山东省考试录用公务员公告',
    '2027年四川省考试录用公务员公告',
    '2026年下半年事业单位公开招聘工作人员公告',
    '2027年选调生招录工作公告',
  ],
  7: [
    '备考资料：行测常识判断高频考点汇总',
    '备考资料：资料分析常用速算公式',
    '备考资料：申论规范词句100条',
    '备考资料：数量关系十大题型精讲',
    '备考资料：判断推理图形推理规律总结',
    '备考资料：近五年国考申论真题主题梳理',
  ],
};

// Banner items of the list columns: four, three and none.
const IMPORTANT_TITLES = {
  1: ['聚焦全国两会：政府工作报告全文', '一图读懂“十五五”规划建议', '新时代新征程新伟业', '全面深化改革再出发'],
  2: ['申论热评精选：本月十佳评论', '申论热评：如何写好一篇评论文', '申论热评名家谈'],
  3: [],
};

const PICTURES = ['banner-1', 'banner-2', 'banner-3', 'banner-4', 'news-1', 'news-2', 'news-3', 'news-4'];

const PARAGRAPHS = [
  '近日，相关部门就这一话题作出部署，明确了下一阶段的目标任务和重点举措。专家表示，这既回应了社会关切，也为基层工作指明了方向。',
  '从实践看，各地结合自身实际积极探索，形成了一批可复制、可推广的经验做法。与此同时，一些地方仍存在政策落实不到位、配套措施跟不上等问题，需要进一步完善。',
  '对于备考的考生而言，这类材料常常出现在申论和面试题目中。建议大家在阅读时关注“背景—问题—对策”三个层次，积累规范表述，做到言之有物。',
  '业内人士指出，推动工作落地见效，关键在于压实责任、细化措施、强化督导，让政策红利真正惠及广大群众。',
];

function pad(n) {
  return String(n).padStart(2, '0');
}

// A date text "yyyy-MM-dd HH:mm:ss", one article a day back from the newest.
function dateText(daysBack, hour) {
  const day = new Date(Date.UTC(2026, 10, 30) - daysBack * 86400000);
  return `${day.getUTCFullYear()}-${pad(day.getUTCMonth() + 1)}-${pad(day.getUTCDate())} ${pad(hour)}:${pad(
    (daysBack * 7) % 60,
  )}:00`;
}

// The body: indented paragraphs, a heading, now and then a picture (some
// under an address with "img" in it) and, in one article, a table.
function body(id, title, { picture, imgAddress, table }) {
  const parts = [
    `<p style="text-indent:2em;">${PARAGRAPHS[id % 4]}</p>`,
    '<h3>一、基本情况</h3>',
    `<p style="text-indent:2em;">${PARAGRAPHS[(id + 1) % 4]}</p>`,
  ];
  if (picture) {
    const where = imgAddress ? `news/img/${picture}` : `news/picture/${picture}`;
    parts.push(`<p><img src="{{base}}${where}" alt="${title}"></p>`);
  }
  if (table) {
    parts.push(
      '<table border="1" cellspacing="0"><tr><th>地区</th><th>计划招录</th><th>报名人数</th></tr>' +
        '<tr><td>北京</td><td>3120</td><td>98765</td></tr><tr><td>浙江</td><td>5872</td><td>176543</td></tr>' +
        '<tr><td>广东</td><td>8210</td><td>312456</td></tr></table>',
    );
  }
  parts.push('<h3>二、备考提示</h3>', `<p style="text-indent:2em;">${PARAGRAPHS[(id + 2) % 4]}</p>`);
  parts.push(`<p style="text-indent:2em;">${PARAGRAPHS[(id + 3) % 4]}</p>`);
  return parts.join('\n');
}

function makeArticles() {
  const articles = [];
  let daysBack = 0;
  for (const column of COLUMNS) {
    TITLES[column.id].forEach((title, index) => {
      const id = 2000 + column.id * 100 + index + 1;
      articles.push({
        newsId: id,
        newsType: column.id,
        newsTitle: title,
        dataSource: SOURCES[id % SOURCES.length],
        createDateTime: dateText(daysBack++ % 40, 8 + (index % 10)),
        picture: index % 3 === 0 ? PICTURES[index % PICTURES.length] : null,
        imgAddress: index % 2 === 0,
        table: id === 2101,
        important: false,
      });
    });
    (IMPORTANT_TITLES[column.id] ?? []).forEach((title, index) => {
      const id = 2000 + column.id * 100 + 50 + index + 1;
      articles.push({
        newsId: id,
        newsType: column.id,
        newsTitle: title,
        dataSource: SOURCES[id % SOURCES.length],
        createDateTime: dateText(index, 7),
        picture: PICTURES[index % PICTURES.length],
        imgAddress: true,
        table: false,
        important: true,
      });
    });
  }
  return articles;
}

const ARTICLES = makeArticles();

// The call for contributions of the 经验分享 column.
const CONTRIBUTE = { newsId: 2599, newsTitle: '“我的上岸故事”征文活动火热进行中', picture: 'banner-3' };
ARTICLES.push({
  newsId: CONTRIBUTE.newsId,
  newsType: 5,
  newsTitle: CONTRIBUTE.newsTitle,
  dataSource: 'QuorexDurel编辑部',
  createDateTime: dateText(2, 10),
  picture: CONTRIBUTE.picture,
  imgAddress: false,
  table: false,
  important: false,
  hidden: true,
});

// Comments already written: the first article of 时政热点 has 23, the
// second 10, the third 9, and a few later ones of its first two pages some
// (the fourth and the thirteenth none, for the tests that write the first
// comment); every other article none.
const NICKNAMES = ['考公小白', '上岸的鲸鱼', '申论达人', '行测冲冲冲', '面霸养成中', '山城备考人', '早起背常识', '阿文'];
const COMMENT_TEXTS = [
  '分析得很透彻，收藏了。',
  '这个知识点去年省考就考过，大家一定要重视。',
  '感谢分享，对申论写作很有帮助！',
  '希望多出一些这样的解读文章，通俗易懂。',
  '材料里的对策部分可以直接用在答题里。',
  '每天来看一篇时政，坚持就是胜利。',
  '请问这篇文章的数据出处在哪里？想深入了解一下。',
];

function seedComments() {
  const counts = { 2101: 23, 2102: 10, 2103: 9, 2105: 4, 2106: 2, 2108: 6, 2110: 1, 2111: 3 };
  const comments = {};
  for (const [id, count] of Object.entries(counts)) {
    comments[id] = [];
    for (let i = 0; i < count; i += 1) {
      comments[id].push({
        newsCommentText: COMMENT_TEXTS[i % COMMENT_TEXTS.length] + (i % 5 === 4 ? '我准备把这篇文章里提到的几个观点整理成笔记，结合历年真题再练习几遍。' : ''),
        nickname: NICKNAMES[i % NICKNAMES.length],
        avatar: PICTURES[i % PICTURES.length],
        createTime: Date.UTC(2026, 10, 30, 12) - i * 3600000 * 5,
      });
    }
  }
  return comments;
}

module.exports = { COLUMNS, ARTICLES, CONTRIBUTE, PICTURES, body, seedComments };
